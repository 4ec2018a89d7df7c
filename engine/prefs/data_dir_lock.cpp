#include "engine/prefs/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>

namespace engine {
namespace {

// "4242 (slide_racer race)": the process id and its command line, as the holder wrote them.
std::string DescribeSelf() {
  std::string text = std::to_string(::getpid());
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string commandLine{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  while (!commandLine.empty() && commandLine.back() == '\0') commandLine.pop_back();
  for (char& c : commandLine) {
    if (c == '\0') c = ' ';
  }
  const std::string program = std::filesystem::path(commandLine.substr(0, commandLine.find(' '))).filename();
  const std::string rest = commandLine.find(' ') == std::string::npos ? "" : commandLine.substr(commandLine.find(' '));
  if (!program.empty()) text += " (" + (program + rest).substr(0, 200) + ")";
  return text;
}

// The holder writes its name just after it takes the lock; a game that starts in between waits briefly.
std::string ReadHolder(int fd) {
  constexpr int kTries = 50;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    char buffer[256];
    const ssize_t read = ::pread(fd, buffer, sizeof buffer, 0);
    std::string text(buffer, static_cast<size_t>(std::max<ssize_t>(read, 0)));
    if (const size_t end = text.find('\n'); end != std::string::npos) return "process " + text.substr(0, end);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return "another process";
}

}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& holder) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const int fd = ::open((dataDir / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    if (held) holder = ReadHolder(fd);
    ::close(fd);
    return held ? nullptr : std::unique_ptr<DataDirLock>(new DataDirLock(-1));
  }
  const std::string self = DescribeSelf() + "\n";
  // The name is a courtesy to the next game: a disk too full to take it still leaves the folder ours.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, self.data(), self.size(), 0);
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
