#include "sdk/analytics/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;

std::optional<std::uint64_t> SeqOf(std::string_view line) {
  const auto parsed = nlohmann::json::parse(line, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  const auto seq = parsed.find("seq");
  if (seq == parsed.end() || !seq->is_number_unsigned()) return std::nullopt;
  return seq->get<std::uint64_t>();
}

struct Tail {
  std::uint64_t lastSeq = 0;
  bool endsInsideLine = false;
};

// An event line is a few hundred bytes; a longer one is not ours to number from.
constexpr std::size_t kLongestLine = 64 * 1024;
// How far back from the end a sequence number is looked for. A log with none that near is numbered
// afresh rather than read whole at every start.
constexpr std::int64_t kSearchedTail = 4 * 1024 * 1024;

// Reads backwards from the end in chunks, one line at a time, until a whole line with a sequence number
// turns up; a damaged last line (a power loss) does not reset the numbering. Memory stays within one
// chunk and one line however the file looks.
Tail ReadTail(const fs::path& path) {
  Tail tail;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return tail;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const off_t stop = std::max<off_t>(0, size - kSearchedTail);
  std::string line;  // the line being gathered, bytes in reverse order
  bool lineTooLong = false;
  bool atEnd = true;
  char chunk[16 * 1024];
  auto finishLine = [&]() -> bool {
    if (!lineTooLong) {
      std::reverse(line.begin(), line.end());
      if (const auto seq = SeqOf(line)) {
        tail.lastSeq = *seq;
        return true;
      }
    }
    line.clear();
    lineTooLong = false;
    return false;
  };
  for (off_t end = size; end > stop;) {
    const off_t start = std::max<off_t>(stop, end - static_cast<off_t>(sizeof chunk));
    const ssize_t read = ::pread(fd, chunk, static_cast<size_t>(end - start), start);
    if (read != end - start) break;
    for (ssize_t i = read - 1; i >= 0; --i) {
      if (atEnd) {
        tail.endsInsideLine = chunk[i] != '\n';
        atEnd = false;
        if (!tail.endsInsideLine) continue;
      }
      if (chunk[i] == '\n') {
        if (finishLine()) {
          ::close(fd);
          return tail;
        }
      } else if (line.size() < kLongestLine) {
        line.push_back(chunk[i]);
      } else {
        lineTooLong = true;
      }
    }
    end = start;
  }
  // The first line of the file has no newline before it; a line cut by the search window is not whole.
  if (stop == 0) finishLine();
  ::close(fd);
  return tail;
}

std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

EventLog::EventLog(const fs::path& dataDir) : path_(FileIn(dataDir)) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    engine::EngineLog::Error("Analytics: cannot create the folder " + dataDir.string() + " (" + ec.message() +
                             "); events of this run are not recorded");
    return;
  }
  const Tail tail = ReadTail(path_);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    engine::EngineLog::Error("Analytics: cannot open " + path_.string() + " for writing (" + std::strerror(errno) +
                             "); events of this run are not recorded");
    return;
  }
  lastSeq_ = tail.lastSeq;
  lineOpen_ = tail.endsInsideLine;
}

EventLog::~EventLog() { Close(); }

EventLog::EventLog(EventLog&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      lastSeq_(other.lastSeq_),
      lineOpen_(other.lineOpen_),
      failureReported_(other.failureReported_) {}

EventLog& EventLog::operator=(EventLog&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    lastSeq_ = other.lastSeq_;
    lineOpen_ = other.lineOpen_;
    failureReported_ = other.failureReported_;
  }
  return *this;
}

void EventLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool EventLog::Append(const nlohmann::ordered_json& fields) {
  if (fd_ < 0) return false;
  // The numbering never wraps back to numbers already used.
  if (lastSeq_ == std::numeric_limits<std::uint64_t>::max()) {
    ReportWriteFailure("its sequence numbers are used up");
    return false;
  }
  nlohmann::ordered_json line;
  line["seq"] = lastSeq_ + 1;
  line["time"] = UtcNow();
  line["gameTime"] = engine::Time::time();
  for (const auto& [key, value] : fields.items()) line[key] = value;

  // Event names come from game code: bytes that are not UTF-8 are replaced rather than refused.
  std::string text =
      (lineOpen_ ? "\n" : "") + line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  const ssize_t written = ::write(fd_, text.data(), text.size());
  if (written == static_cast<ssize_t>(text.size())) {
    ++lastSeq_;
    lineOpen_ = false;
    return true;
  }
  const int error = written < 0 ? errno : ENOSPC;
  if (written > 0) lineOpen_ = true;
  ReportWriteFailure(std::strerror(error));
  return false;
}

void EventLog::ReportWriteFailure(const std::string& reason) {
  if (failureReported_) return;
  failureReported_ = true;
  engine::EngineLog::Error("Analytics: writing " + path_.string() + " failed (" + reason +
                           "); events may be missing from the log");
}

}  // namespace sdk
