#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/scene/find_object.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicle/player.h"

namespace app {
namespace {

// A person looks at the start button for a moment before tapping it.
constexpr float kTapDelay = 2.f;
constexpr float kTapRetry = 0.5f;
constexpr float kWeaveStart = 1.f;
constexpr float kSwingSeconds = 1.6f;  // one drag out to a side and back
constexpr float kSwingPause = 0.4f;    // finger lifted between swings
constexpr float kWeaveShare = 0.35f;   // of the drag that would throw the car off
constexpr float kFirstSwipe = 3.f;
constexpr float kSwipeRetry = 2.5f;
constexpr float kSwipeHold = 0.5f;
constexpr int kSwipeFrames = 8;
constexpr float kSwipeShare = 2.f;
constexpr float kFlightSteerPixels = 6.f;       // a frame
constexpr float kFallbackEjectingDrag = 100.f;  // pixels, for a car that reads no steering scale

engine::Vector2 ScreenCentre() {
  return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
}

// Positive when the car is right of the path, seen along the path.
float SidewaysOffset(const game::Movements& car) {
  if (!car.totalPath || car.totalPath->size() < 2) return 0.f;
  const auto& path = *car.totalPath;
  const size_t at = static_cast<size_t>(std::clamp(car.actualWaypoint, 0, static_cast<int>(path.size()) - 2));
  engine::Vector3 along = path[at + 1] - path[at];
  along.y = 0.f;
  const engine::Vector3 right = engine::Vector::Cross(engine::Vec3::up, along);
  const float length = engine::Vector::Magnitude(right);
  if (length <= 0.f) return 0.f;
  return engine::Vector::Dot(car.transform().position() - path[at], right) / length;
}

}  // namespace

std::optional<AutopilotMode> ParseAutopilotMode(std::string_view name) {
  if (name == "idle") return AutopilotMode::idle;
  if (name == "weave") return AutopilotMode::weave;
  if (name == "fly") return AutopilotMode::fly;
  if (name == "crash") return AutopilotMode::crash;
  return std::nullopt;
}

void Autopilot::Drive(game::InGameUI& ui) {
  switch (phase_) {
    case Phase::WaitingForStart:
      // Someone else may have tapped start already: a scripted session hands over a running race.
      if (game::Movements::Moving) {
        phase_ = Phase::Racing;
        raceStartedAt_ = engine::Time::time();
      } else {
        WaitForStart(ui);
      }
      break;
    case Phase::Tapping:
      if (held_) {
        Release();
      } else if (game::Movements::Moving) {
        phase_ = Phase::Racing;
        raceStartedAt_ = engine::Time::time();
      } else if (startShownAt_ && engine::Time::time() - *startShownAt_ > kTapDelay + kTapRetry) {
        phase_ = Phase::WaitingForStart;
        startShownAt_.reset();
      }
      break;
    case Phase::Racing:
      if (const game::Movements* car = ui.playerMovements.get()) Race(*car);
      break;
  }
}

void Autopilot::WaitForStart(game::InGameUI& ui) {
  const engine::Button* start = ui.startButton.get();
  if (!start || !start->gameObject().activeInHierarchy() || !engine::FindObjectOfType<game::Player>()) return;
  const float now = engine::Time::time();
  if (!startShownAt_) startShownAt_ = now;
  if (now - *startShownAt_ < kTapDelay) return;
  const engine::RectTransform* rect = start->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Rect area = rect->screenRect();
  Press({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
  phase_ = Phase::Tapping;
}

void Autopilot::Race(const game::Movements& car) {
  const float racing = engine::Time::time() - raceStartedAt_;
  switch (mode_) {
    case AutopilotMode::idle: break;
    case AutopilotMode::weave: Weave(car, racing); break;
    case AutopilotMode::fly:
    case AutopilotMode::crash: FlyOff(car, racing); break;
  }
}

void Autopilot::Weave(const game::Movements& car, float racing) {
  if (racing < kWeaveStart) return;
  // A drag moves the car along its heading of the moment, so a swing out and back through a bend does not
  // cancel and a finger held down for good walks the car to the rim. Lifting it between swings, as a
  // person's thumb does, lets the car settle back onto the centre line.
  const float elapsed = racing - kWeaveStart;
  const int swing = static_cast<int>(elapsed / (kSwingSeconds + kSwingPause));
  const float intoSwing = elapsed - static_cast<float>(swing) * (kSwingSeconds + kSwingPause);
  if (intoSwing >= kSwingSeconds) {
    if (held_) Release();
    return;
  }
  if (!held_) Press(ScreenCentre());
  const float side = swing % 2 == 0 ? 1.f : -1.f;
  const float reach = std::sin(std::numbers::pi_v<float> * intoSwing / kSwingSeconds);
  MoveBy(ScreenCentre().x + side * kWeaveShare * EjectingDrag(car) * reach - finger_.x);
}

void Autopilot::FlyOff(const game::Movements& car, float racing) {
  if (!car.onPath || car.CarStartedFlying()) {
    hasFlown_ = true;
    if (!held_) Press(ScreenCentre());
    const float side = SidewaysOffset(car) >= 0.f ? 1.f : -1.f;
    MoveBy(mode_ == AutopilotMode::fly ? -side * kFlightSteerPixels : side * kFlightSteerPixels);
    return;
  }
  // Once back on the slide after a flight, or put back after a crash, the autopilot lets the car run home.
  if (hasFlown_) {
    if (held_) Release();
    return;
  }
  if (swipeFramesLeft_ > 0) {
    --swipeFramesLeft_;
    MoveBy(kSwipeShare * EjectingDrag(car) / kSwipeFrames);
    return;
  }
  const bool mayEject = car.userFlightDelay <= 0.f && racing >= kFirstSwipe;
  if (mayEject && (lastSwipeAt_ < 0.f || racing - lastSwipeAt_ >= kSwipeRetry)) {
    if (held_) Release();
    Press(ScreenCentre());
    swipeFramesLeft_ = kSwipeFrames;
    lastSwipeAt_ = racing;
  } else if (held_ && racing - lastSwipeAt_ > kSwipeHold) {
    Release();
  }
}

float Autopilot::EjectingDrag(const game::Movements& car) const {
  float drag = std::numeric_limits<float>::infinity();
  if (const game::Player* player = car.GetComponent<game::Player>()) {
    const float perPixel = player->inputSensitivity * player->dragControl;
    if (perPixel > 0.f) drag = std::min(drag, car.ejectionThresold / perPixel);
  }
  const float unitsPerPixel = car.lateralSpeed * engine::Time::fixedDeltaTime();
  if (unitsPerPixel > 0.f) drag = std::min(drag, (car.maxLateralDeviation - car.lateralEjection) / unitsPerPixel);
  return std::isfinite(drag) && drag >= 1.f ? drag : kFallbackEjectingDrag;
}

void Autopilot::Press(engine::Vector2 at) {
  finger_ = at;
  held_ = true;
  input_.Push(engine::InputEvent::Down(at));
}

void Autopilot::MoveBy(float dx) {
  finger_.x += dx;
  input_.Push(engine::InputEvent::Move(finger_));
}

void Autopilot::Release() {
  held_ = false;
  input_.Push(engine::InputEvent::Up(finger_));
}

}  // namespace app
