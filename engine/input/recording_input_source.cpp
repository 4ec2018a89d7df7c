/*
 * Records only what the inner source appends, starting from the list's length before the poll;
 * earlier events are left out.
 */
#include "engine/input/recording_input_source.h"

namespace engine {

void RecordingInputSource::Poll(uint64_t frame, std::vector<InputEvent>& events) {
  const size_t first = events.size();
  if (inner_) inner_->Poll(frame, events);
  if (!recordingOn_) return;
  for (size_t i = first; i < events.size(); ++i) recording_.Add(frame, events[i]);
}

}  // namespace engine
