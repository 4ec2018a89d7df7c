#pragma once
// Pointer events with the frames they were delivered in, kept as a JSON-lines file: one event a line,
// {"frame":12,"type":"down","pointer":0,"x":640,"y":360}. Every kind of InputEvent has a line form, so
// any file made of these lines (a replay, a recorded race) carries whatever the input layer delivers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct ReplayEntry {
  uint64_t frame = 0;
  InputEvent event;

  bool operator==(const ReplayEntry&) const = default;
};

// One entry as its line (no newline), and back; nullopt when the line is not an event.
std::string ReplayEntryLine(const ReplayEntry& entry);
std::optional<ReplayEntry> ParseReplayEntryLine(std::string_view line);

class InputReplay {
 public:
  void Add(uint64_t frame, const InputEvent& event) { entries_.push_back({frame, event}); }
  const std::vector<ReplayEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // False (and a warning) when the file cannot be written.
  bool Save(const std::filesystem::path& file) const;
  // Replaces the entries with the file's. False (and empty) when it cannot be read; lines that are
  // not events are skipped with a warning.
  bool Load(const std::filesystem::path& file);

 private:
  std::vector<ReplayEntry> entries_;
};

}  // namespace engine
