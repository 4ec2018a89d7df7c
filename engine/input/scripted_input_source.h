#pragma once
// Input from a script: tests, the autopilot and replays queue pointer events for given frames or push
// them for the next one.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/input_replay.h"
#include "engine/input/input_source.h"

namespace engine {

class ScriptedInputSource : public InputSource {
 public:
  // Delivered when `frame` is built (or with the next frame if that one has passed), in the order
  // queued.
  void Queue(uint64_t frame, const InputEvent& event) { scheduled_.emplace(frame, event); }
  // Delivered with the next frame.
  void Push(const InputEvent& event) { pushed_.push_back(event); }
  // Queues every event of the replay at its frame.
  void Play(const InputReplay& replay);

  void SetMousePresent(bool present) { mousePresent_ = present; }

  void Poll(uint64_t frame, std::vector<InputEvent>& events) override;
  bool mousePresent() const override { return mousePresent_; }

 private:
  std::multimap<uint64_t, InputEvent> scheduled_;  // equal frames keep the order they were queued in
  std::vector<InputEvent> pushed_;
  bool mousePresent_ = false;
};

}  // namespace engine
