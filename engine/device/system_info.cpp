#include "engine/device/system_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/device/kernel_text.h"
#include "engine/device/sha256.h"

namespace engine {
namespace {

constexpr int kDefaultGraphicsMemory = 1024;

struct State {
  SystemInfoOverride overrides;
  int graphicsMemory = kDefaultGraphicsMemory;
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

std::string FirstLine(const char* path) {
  std::string text = ReadFile(path);
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

int Megabytes(const std::optional<int64_t>& kb) { return kb ? static_cast<int>(*kb / 1024) : 0; }

}  // namespace

int SystemInfo::systemMemorySize() {
  if (auto& o = state().overrides.systemMemorySize) return *o;
  return Megabytes(ParseMemInfo(ReadFile("/proc/meminfo")).totalKb);
}

int SystemInfo::availableMemory() {
  if (auto& o = state().overrides.availableMemory) return *o;
  return Megabytes(ParseMemInfo(ReadFile("/proc/meminfo")).availableKb);
}

int SystemInfo::graphicsMemorySize() {
  if (auto& o = state().overrides.graphicsMemorySize) return *o;
  return state().graphicsMemory;
}

void SystemInfo::SetGraphicsMemorySize(int megabytes) {
  state().graphicsMemory = megabytes > 0 ? megabytes : kDefaultGraphicsMemory;
}

int SystemInfo::processorCount() {
  if (auto& o = state().overrides.processorCount) return *o;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int SystemInfo::processorFrequency() {
  if (auto& o = state().overrides.processorFrequency) return *o;
  if (auto mhz = ParseCpuMaxFrequencyMHz(ReadFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))) {
    return *mhz;
  }
  return ParseCpuInfoMHz(ReadFile("/proc/cpuinfo")).value_or(0);
}

std::string SystemInfo::deviceModel() {
  if (auto& o = state().overrides.deviceModel) return *o;
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  return product.empty() ? "PC" : product;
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
    utsname name{};
    if (uname(&name) == 0) id = name.nodename;
  }
  return DeviceIdentifierFrom(id);
}

std::string SystemInfo::DeviceIdentifierFrom(std::string_view machineId) {
  // Salted, so that the digest cannot be matched with other programs' digests of the same id.
  return Sha256Hex("slide-racer device:" + std::string(machineId));
}

void SystemInfo::Override(SystemInfoOverride values) { state().overrides = std::move(values); }

}  // namespace engine
