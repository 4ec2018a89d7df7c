#pragma once
// One game per data folder: an exclusive lock on "<dir>/lock", held for the life of the object. The lock
// is the kernel's (flock), so a killed game never leaves it behind. The file names the holding process,
// so that a second game can say who has the folder.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirLock {
 public:
  static constexpr const char* kFileName = "lock";

  // Creates the folder when needed. Empty only when another process holds the folder; `holder` then names
  // it ("process 4242 (slide_racer race)"). Where no lock file can be made at all (a read-only folder)
  // the lock holds nothing: the stored settings report that folder's problem themselves.
  static std::unique_ptr<DataDirLock> Acquire(const std::filesystem::path& dataDir, std::string& holder);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
