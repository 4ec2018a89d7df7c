#pragma once
// Input from the SDL window. The app's window loop owns SDL_PollEvent and feeds every event here;
// the engine collects them when it builds the next frame. Positions are flipped to a bottom-left
// origin with the size in Screen, which the app keeps equal to the window's size.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/input_source.h"

union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
 public:
  // Events other than mouse, finger, key and focus-loss events are ignored; of the keys, those the
  // engine names, without the repeats of a held key.
  void Feed(const SDL_Event& event);

  void Poll(uint64_t frame, std::vector<InputEvent>& events) override;
  bool mousePresent() const override { return true; }

 private:
  struct Finger {
    int64_t touchId;
    int64_t fingerId;
    int pointerId;
    Vector2 position;
  };
  void FeedFinger(InputEvent::Type type, int64_t touchId, int64_t fingerId, Vector2 position);
  void FeedMouseButton(InputEvent::Type type, uint8_t sdlButton, Vector2 position);
  void FeedKey(bool down, int32_t sdlKey);
  // Releases every held pointer as canceled: with the focus gone their releases never arrive.
  void CancelAll();

  std::vector<InputEvent> queued_;
  std::vector<Finger> fingers_;  // fingers that are down
  std::array<bool, 3> mouseHeld_{};
  std::array<bool, kKeyCodeCount> keyHeld_{};
  Vector2 cursor_{0.f};
};

}  // namespace engine
