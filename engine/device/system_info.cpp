/*
 * Answers questions about the machine from layered sources: an override if one is set, then the
 * current readings or the system itself. The overrides, the readings and the driver's report live
 * in one process-wide State. Answers are not cached, so a new override or new readings show in the
 * next call.
 */
#include "engine/device/system_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/device/kernel_readings.h"
#include "engine/device/sha256.h"

namespace engine {
namespace {

constexpr int64_t kMB = 1024 * 1024;

struct State {
  SystemInfoOverride overrides;
  std::optional<int> driverGraphicsMemory;
  std::shared_ptr<DeviceReadings> machine = std::make_shared<KernelReadings>();
  // Starts as the same object as `machine` and must be declared after it, since members are
  // initialised in declaration order.
  std::shared_ptr<DeviceReadings> readings = machine;
};

State& state() {
  static State s;
  return s;
}

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Empty when the file cannot be read or its first line holds only spaces, which lets
// deviceUniqueIdentifier move on to its next source.
std::string FirstLine(const char* path) {
  std::string text = ReadFile(path);
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

// Rounds down: one byte short of 2 MB gives 1.
int Megabytes(int64_t bytes) { return static_cast<int>(bytes / kMB); }

}  // namespace

void SystemInfo::Reset() { state() = State{}; }

int SystemInfo::systemMemorySize() {
  // Tests whether an override is present, not its value, so an override of 0 is returned as 0.
  if (auto& o = state().overrides.systemMemorySize) return *o;
  return Megabytes(readings().Memory().totalBytes);
}

int SystemInfo::availableMemory() {
  if (auto& o = state().overrides.availableMemory) return *o;
  return Megabytes(readings().Memory().availableBytes);
}

int SystemInfo::graphicsMemorySize() {
  if (auto& o = state().overrides.graphicsMemorySize) return *o;
  // The readings come before the driver, so a device profile's figure is not replaced by that of
  // the graphics card really in use.
  if (auto fromReadings = readings().graphicsMemoryMB()) return *fromReadings;
  return state().driverGraphicsMemory.value_or(0);
}

void SystemInfo::SetGraphicsMemorySize(int megabytes) {
  // A report of 0 or less also clears an earlier one.
  state().driverGraphicsMemory = megabytes > 0 ? std::optional<int>(megabytes) : std::nullopt;
}

int SystemInfo::processorCount() {
  if (auto& o = state().overrides.processorCount) return *o;
  return readings().processorCount();
}

int SystemInfo::processorFrequency() {
  if (auto& o = state().overrides.processorFrequency) return *o;
  return readings().processorFrequencyMHz();
}

std::string SystemInfo::deviceModel() {
  if (auto& o = state().overrides.deviceModel) return *o;
  return readings().deviceModel();
}

std::string SystemInfo::operatingSystem() {
  if (auto& o = state().overrides.operatingSystem) return *o;
  utsname name{};
  if (uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release;
}

std::string SystemInfo::deviceUniqueIdentifier() {
  if (auto& o = state().overrides.deviceUniqueIdentifier) return *o;
  std::string id = FirstLine("/etc/machine-id");
  if (id.empty()) id = FirstLine("/var/lib/dbus/machine-id");
  if (id.empty()) {
    // The host name is the last resort; while it is in use, renaming the host changes the
    // identifier.
    utsname name{};
    if (uname(&name) == 0) id = name.nodename;
  }
  return DeviceIdentifierFrom(id);
}

// The prefix is part of the result: changing it would give every machine a new identifier.
std::string SystemInfo::DeviceIdentifierFrom(std::string_view machineId) {
  // Salted, so that the digest cannot be matched with other programs' digests of the same id.
  return Sha256Hex("slide-racer device:" + std::string(machineId));
}

// The reference lasts only as long as something owns the object. SetReadings and Reset may release
// it, so fetch it again after either.
DeviceReadings& SystemInfo::readings() { return *state().readings; }

void SystemInfo::SetReadings(std::shared_ptr<DeviceReadings> readings) {
  // `machine` keeps the kernel readings alive while a profile stands in, so null can bring them
  // back.
  state().readings = readings ? std::move(readings) : state().machine;
}

void SystemInfo::Override(SystemInfoOverride values) { state().overrides = std::move(values); }

}  // namespace engine
