/*
 * Feeds hand-built SDL events to an SdlInputSource and compares the engine events it hands back.
 * The helpers fill in just the SDL fields the cases need, Feed takes them one at a time, and the
 * fixture's Poll collects what has gathered since the last call. The source carries state between
 * events, such as which fingers and keys are down, so the order of the Feed calls decides the
 * result. Screen size is shared static state that the expected coordinates depend on.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/input/screen.h"
#include "engine/input/sdl_input_source.h"

using namespace engine;

namespace {

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// SDL reports finger positions as fractions of the window from 0 to 1, not pixels. The default
// device is an arbitrary id that differs from SDL_MOUSE_TOUCHID, so these fingers count as real
// ones.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class InputSdlSourceTest : public ::testing::Test {
 protected:
  SdlInputSource source;
  // A width of 1000 and a height of 500 differ, so swapped axes would show up. TearDown sets
  // another size because the value outlives the fixture.
  void SetUp() override { Screen::SetResolution(1000, 500); }
  void TearDown() override { Screen::SetResolution(1280, 720); }
  std::vector<InputEvent> Poll() {
    std::vector<InputEvent> events;
    source.Poll(1, events);
    return events;
  }
};

TEST_F(InputSdlSourceTest, MouseEventsFlipToABottomLeftOrigin) {
  source.Feed(MouseMotion(10, 20));
  source.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  // SDL numbers the middle button 2 and the right one 3, while the engine pointers are 1 for right
  // and 2 for middle, so the mapping is not a plain subtraction.
  source.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
  source.Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 500));
  source.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0));  // not one of the three
  // With a height of 500, y 20 becomes 500 - 20 = 480 and y 500 becomes 0.
  std::vector<InputEvent> expected{
      InputEvent::Move({10.f, 480.f}, kMouseLeftPointer), InputEvent::Down({10.f, 480.f}, MousePointer(0)),
      InputEvent::Down({10.f, 480.f}, MousePointer(1)), InputEvent::Up({0.f, 0.f}, MousePointer(2))};
  EXPECT_EQ(Poll(), expected);
  EXPECT_TRUE(Poll().empty());
}

TEST_F(InputSdlSourceTest, FingersScaleToTheScreenAndTakeTheLowestFreeNumber) {
  source.Feed(Finger(SDL_FINGERDOWN, 111, 0.25f, 0.25f));
  source.Feed(Finger(SDL_FINGERDOWN, 222, 0.5f, 1.f));
  source.Feed(Finger(SDL_FINGERUP, 111, 0.25f, 0.5f));
  // Finger 111 has just given up number 0, so 333 takes it while 222 keeps 1.
  source.Feed(Finger(SDL_FINGERDOWN, 333, 1.f, 0.f));
  source.Feed(Finger(SDL_FINGERMOTION, 222, 0.5f, 0.5f));
  source.Feed(Finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f));  // never went down
  std::vector<InputEvent> expected{InputEvent::Down({250.f, 375.f}, 0), InputEvent::Down({500.f, 0.f}, 1),
                                   InputEvent::Up({250.f, 250.f}, 0), InputEvent::Down({1000.f, 500.f}, 0),
                                   InputEvent::Move({500.f, 250.f}, 1)};
  EXPECT_EQ(Poll(), expected);
}

TEST_F(InputSdlSourceTest, EventsSdlSynthesisesFromTheOtherDeviceAreDropped) {
  source.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));
  source.Feed(MouseMotion(1, 1, SDL_TOUCH_MOUSEID));
  source.Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  EXPECT_TRUE(Poll().empty());
}

TEST_F(InputSdlSourceTest, KeysTheGameNamesArriveOnceEachWayAndOthersAreIgnored) {
  source.Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  source.Feed(Key(SDL_KEYDOWN, SDLK_a));
  source.Feed(Key(SDL_KEYDOWN, SDLK_a, 1));  // the held key repeating
  source.Feed(Key(SDL_KEYDOWN, SDLK_F7));
  source.Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
  source.Feed(Key(SDL_KEYUP, SDLK_RIGHT));  // never went down
  source.Feed(Key(SDL_KEYDOWN, SDLK_RIGHT));
  std::vector<InputEvent> expected{InputEvent::KeyPress(KeyCode::Escape), InputEvent::KeyPress(KeyCode::A),
                                   InputEvent::KeyRelease(KeyCode::Escape), InputEvent::KeyPress(KeyCode::RightArrow)};
  EXPECT_EQ(Poll(), expected);
}

TEST_F(InputSdlSourceTest, LosingFocusCancelsEveryHeldPointer) {
  source.Feed(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.2f));
  source.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
  source.Feed(Key(SDL_KEYDOWN, SDLK_LEFT));
  // Drains the presses, so the next Poll holds just what the focus loss produced.
  Poll();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  source.Feed(focus);
  // Cancels carry the last known position: 0.1 * 1000 = 100 and 500 - 0.2 * 500 = 400 for the
  // finger, 500 - 40 = 460 for the mouse. A held key gets an ordinary release.
  std::vector<InputEvent> expected{InputEvent::Cancel({100.f, 400.f}, 0),
                                   InputEvent::Cancel({30.f, 460.f}, kMouseLeftPointer),
                                   InputEvent::KeyRelease(KeyCode::LeftArrow)};
  EXPECT_EQ(Poll(), expected);
  // Nothing is held any more, so a second loss adds no events.
  source.Feed(focus);
  EXPECT_TRUE(Poll().empty());
}

}  // namespace
