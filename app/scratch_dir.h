#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it when done:
// where races that must not touch the player's stored progress keep their settings and events.
#include <filesystem>

namespace app {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  // Empty when no folder could be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
