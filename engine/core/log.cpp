/*
 * Sends lines down two separate channels. Game lines reach the game sink or vanish if it is empty;
 * engine lines reach the engine sink, or the console when none is set. The sinks, the quiet flag
 * and the console logger are function-local statics, made on first use and shared by the process.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

LogSink& GameSink() {
  static LogSink sink;
  return sink;
}

LogSink& EngineSink() {
  static LogSink sink;
  return sink;
}

bool& EngineQuiet() {
  static bool quiet = false;
  return quiet;
}

// spdlog registers the name and throws on a duplicate, so the logger is built just once, in the
// static's initialiser.
spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> console = [] {
    auto logger = spdlog::stderr_color_mt("engine");
    logger->set_pattern("[%l] %v");
    return logger;
  }();
  return *console;
}

void EngineLine(LogLevel level, std::string_view message) {
  if (auto& sink = EngineSink()) {
    sink(level, message);
    return;
  }
  switch (level) {
    case LogLevel::Info:
      // The message is an argument, not the format string, so braces in it print literally.
      if (!EngineQuiet()) Console().info("{}", message);
      break;
    case LogLevel::Warning: Console().warn("{}", message); break;
    case LogLevel::Error: Console().error("{}", message); break;
  }
}

void GameLine(LogLevel level, std::string_view message) {
  if (auto& sink = GameSink()) sink(level, message);
}

}  // namespace

void Logger::Log(std::string_view message) { GameLine(LogLevel::Info, message); }
void Logger::LogWarning(std::string_view message) { GameLine(LogLevel::Warning, message); }
void Logger::LogError(std::string_view message) { GameLine(LogLevel::Error, message); }
void Logger::SetSink(LogSink sink) { GameSink() = std::move(sink); }

void EngineLog::Info(std::string_view message) { EngineLine(LogLevel::Info, message); }
void EngineLog::Warning(std::string_view message) { EngineLine(LogLevel::Warning, message); }
void EngineLog::Error(std::string_view message) { EngineLine(LogLevel::Error, message); }
void EngineLog::SetSink(LogSink sink) { EngineSink() = std::move(sink); }
void EngineLog::SetQuiet(bool quiet) { EngineQuiet() = quiet; }

LogCapture::LogCapture(Channel channel) : channel_(channel) {
  // The sink keeps this object's address, so the capture must stay in place while installed.
  auto sink = [this](LogLevel, std::string_view line) { lines_.emplace_back(line); };
  if (channel_ == Channel::Game) {
    Logger::SetSink(sink);
  } else {
    EngineLog::SetSink(sink);
  }
}

// Leaves the channel with no sink rather than the previous one, so captures of one channel must
// not overlap.
LogCapture::~LogCapture() {
  if (channel_ == Channel::Game) {
    Logger::SetSink({});
  } else {
    EngineLog::SetSink({});
  }
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
