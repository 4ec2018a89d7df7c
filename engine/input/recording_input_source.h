#pragma once
// Passes on the events of another source and, while recording, keeps each with the frame it went out
// in: the window's input while a person's race is recorded, a script's in a headless one.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/input_replay.h"
#include "engine/input/input_source.h"

namespace engine {

class RecordingInputSource : public InputSource {
 public:
  explicit RecordingInputSource(std::shared_ptr<InputSource> inner) : inner_(std::move(inner)) {}

  void SetRecording(bool on) { recordingOn_ = on; }
  bool recordingOn() const { return recordingOn_; }
  const InputReplay& recording() const { return recording_; }
  // Hands over what was recorded and starts an empty recording.
  InputReplay TakeRecording() { return std::exchange(recording_, {}); }

  void Poll(uint64_t frame, std::vector<InputEvent>& events) override;
  bool mousePresent() const override { return inner_ && inner_->mousePresent(); }

 private:
  std::shared_ptr<InputSource> inner_;
  InputReplay recording_;
  bool recordingOn_ = false;
};

}  // namespace engine
