#pragma once
// Two diagnostic channels:
//  - Logger: the game's own diagnostics. Silent in the shipped build; tests attach a sink to read them.
//  - EngineLog: the engine log (spdlog to stderr), for the few lines the game writes on purpose and for
//    the engine's own warnings. Tests can capture it as well.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Logger {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // Receives every Logger line; an empty sink makes the facade silent again.
  static void SetSink(LogSink sink);
};

class EngineLog {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // A sink replaces the console while set (tests use it to read the lines).
  static void SetSink(LogSink sink);
  static void SetQuiet(bool quiet);  // drops Info lines on the console (headless benchmarks)
};

// Collects lines of one channel for the lifetime of the object (tests).
class LogCapture {
 public:
  enum class Channel { Game, Engine };
  explicit LogCapture(Channel channel);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;

 private:
  Channel channel_;
  std::vector<std::string> lines_;
};

}  // namespace engine
