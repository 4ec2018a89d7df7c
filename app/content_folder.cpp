/*
 * Finds the content folder by asking Linux for the executable's path and testing the candidates
 * for levels.json.
 */
#include "app/content_folder.h"

#include <system_error>

namespace app {
namespace fs = std::filesystem;

std::vector<fs::path> ContentFolderCandidates(const fs::path& executable) {
  const fs::path bin = executable.parent_path();
  return {bin / "content", (bin / SLIDE_INSTALLED_CONTENT_FROM_BIN).lexically_normal(), fs::path(SLIDE_CONTENT_DIR)};
}

fs::path FirstContentFolder(const std::vector<fs::path>& candidates) {
  for (const fs::path& folder : candidates) {
    // With an error code, a folder that is missing or cannot be read counts as false instead of
    // throwing, and the search goes on.
    std::error_code ec;
    if (fs::is_regular_file(folder / "levels.json", ec)) return folder;
  }
  return candidates.empty() ? fs::path(SLIDE_CONTENT_DIR) : candidates.back();
}

std::string DefaultContentFolder() {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return SLIDE_CONTENT_DIR;
  return FirstContentFolder(ContentFolderCandidates(executable)).string();
}

}  // namespace app
