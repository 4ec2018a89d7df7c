/*
 * Ties a temporary folder's life to an object's.
 */
#include "app/scratch_dir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace app {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "slide_racer_scratch_XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure path_ stays empty.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // With an error code, a failed removal does not throw.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace app
