#pragma once
// The event file DIR/events.jsonl: one JSON object a line, numbered across runs. Each line goes to the
// file in a single append before Append returns, so a crashed process never leaves half a line behind
// (only a power loss can drop what the OS had not yet written out).
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

class EventLog {
 public:
  static constexpr const char* kFileName = "events.jsonl";
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

  EventLog() = default;  // closed: records nothing
  // Opens or creates the file in `dataDir` and continues its numbering. A folder or file that cannot be
  // used costs one engine-log line; the log then stays closed.
  explicit EventLog(const std::filesystem::path& dataDir);
  ~EventLog();
  EventLog(EventLog&& other) noexcept;
  EventLog& operator=(EventLog&& other) noexcept;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Writes "seq", "time" (UTC wall clock) and "gameTime" followed by `fields`. False when the line did
  // not reach the file; the first such failure of a run is logged once.
  bool Append(const nlohmann::ordered_json& fields);

  bool isOpen() const { return fd_ >= 0; }
  std::uint64_t lastSeq() const { return lastSeq_; }

 private:
  void Close();
  void ReportWriteFailure(const std::string& reason);

  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t lastSeq_ = 0;
  bool lineOpen_ = false;  // the file ends inside a line (a torn write): the next line starts afresh
  bool failureReported_ = false;
};

}  // namespace sdk
