#include "sdk/analytics/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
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

// Reads backwards from the end, in growing windows, until a whole line with a sequence number turns up;
// a damaged last line (a power loss) does not reset the numbering.
Tail ReadTail(const fs::path& path) {
  Tail tail;
  std::ifstream in(path, std::ios::binary);
  if (!in) return tail;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0) return tail;
  for (std::streamoff window = 64 * 1024;; window *= 4) {
    const std::streamoff start = std::max<std::streamoff>(0, size - window);
    std::string text(static_cast<size_t>(size - start), '\0');
    in.seekg(start);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) return tail;
    tail.endsInsideLine = text.back() != '\n';

    std::vector<std::string_view> lines;
    std::string_view rest(text);
    while (!rest.empty()) {
      const size_t end = rest.find('\n');
      lines.push_back(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    // A window that starts mid-file may start mid-line.
    const size_t first = start > 0 ? 1 : 0;
    for (size_t i = lines.size(); i > first; --i) {
      if (const auto seq = SeqOf(lines[i - 1])) {
        tail.lastSeq = *seq;
        return tail;
      }
    }
    if (start == 0) return tail;
  }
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
  ReportWriteFailure(error);
  return false;
}

void EventLog::ReportWriteFailure(int error) {
  if (failureReported_) return;
  failureReported_ = true;
  engine::EngineLog::Error("Analytics: writing " + path_.string() + " failed (" + std::strerror(error) +
                           "); events may be missing from the log");
}

}  // namespace sdk
