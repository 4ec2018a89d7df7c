/*
 * Delivers scheduled events by frame, then the pushed ones, removing each as it goes out.
 */
#include "engine/input/scripted_input_source.h"

namespace engine {

void ScriptedInputSource::Play(const InputReplay& replay) {
  for (const ReplayEntry& e : replay.entries()) Queue(e.frame, e.event);
}

void ScriptedInputSource::Poll(uint64_t frame, std::vector<InputEvent>& events) {
  // Everything up to and including this frame is due, so events for skipped frames arrive late
  // instead of being lost.
  auto due = scheduled_.upper_bound(frame);
  for (auto it = scheduled_.begin(); it != due; ++it) events.push_back(it->second);
  scheduled_.erase(scheduled_.begin(), due);
  events.insert(events.end(), pushed_.begin(), pushed_.end());
  pushed_.clear();
}

}  // namespace engine
