#pragma once
// The device's haptic pulse. The window layer installs the device's rumble when it has one; without a
// device every pulse is still counted, so tests and headless runs can see that the game asked for it.
#include <functional>

namespace sdk {

class Haptics {
 public:
  // Plays one pulse on the device; false when the device could not.
  using Device = std::function<bool()>;

  // One medium-impact pulse.
  static void MediumImpact();
  // Pulses asked for since the start or the last reset.
  static int pulses();
  static void ResetPulses();
  // An empty device leaves pulses recorded only.
  static void SetDevice(Device device);
};

}  // namespace sdk
