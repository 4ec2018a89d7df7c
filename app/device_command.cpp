// `slide_racer device [--json]`: what the game reads about the device (this machine, or the phone of
// --device-profile), the machine score, the tier the render settings manager chose with its reason and
// effects, the memory monitor's state and the kernel's memory pressure: why the game runs as it does.
// The managers run as the splash scene runs them, on the headless clock.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/commands.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/memory_pressure.h"
#include "engine/device/profile_readings.h"
#include "engine/device/quality_settings.h"
#include "engine/device/system_info.h"
#include "engine/loop/engine.h"
#include "engine/render/gl_context.h"
#include "game/device/memory_monitor.h"
#include "game/device/render_settings_manager.h"
#include "game/save/constant.h"
#include "scenes/device_managers.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Byte counts are divided by this as integers, so figures in megabytes round down.
constexpr int64_t kMB = 1024 * 1024;
// Past the monitor's first measurement, 2 s after it starts.
constexpr float kRunSeconds = 2.5f;

// PrintText indexes this directly with the texture limit, each step of which halves width and
// height. Four names cover the limits 0 to 3; a tier with a higher limit needs a further name
// here.
const char* kTextureNames[] = {"full resolution", "half resolution", "quarter resolution", "eighth resolution"};

// What one run of the command gathered, filled by RunDevice and read by ToJson and PrintText. Both
// dereference settings and monitor, which point to the managers' own instances, so a report has to
// be printed while the engine still lives.
struct Report {
  std::string source;
  std::string driver;  // the OpenGL renderer asked for graphics memory; empty when none was asked
  ordered_json readings;
  const game::RenderSettingsManager* settings = nullptr;
  const game::MemoryMonitor* monitor = nullptr;
  bool noticeShown = false;
  engine::KernelMemoryPressure pressure;
};

// The graphics driver tells its memory when a context opens; a profile brings its own figure.
std::string AskTheGraphicsDriver() {
  std::string error;
  // Only the opening of the context matters, so a small hidden window will do, and it closes when
  // this function returns. On failure the text carries the reason in place of a renderer name.
  const engine::GlContextOptions options{
      .width = 64, .height = 64, .visible = false, .resizable = false, .vsync = false};
  std::unique_ptr<engine::GlContext> gl = engine::GlContext::Create(options, error);
  return gl ? gl->rendererName() : "none (" + error + ")";
}

// Takes a snapshot of the readings; ordered_json keeps the keys in the order they are added.
// PrintText reads the same keys back by name and type, so a change to either here has to be made
// there as well.
ordered_json Readings() {
  engine::DeviceReadings& readings = engine::SystemInfo::readings();
  const engine::MemoryStatus memory = readings.Memory();
  const engine::HeapStatus heap = readings.Heap();
  const int graphics = engine::SystemInfo::graphicsMemorySize();
  ordered_json out;
  out["deviceModel"] = readings.deviceModel();
  out["platform"] = readings.platform();
  out["systemMemoryMB"] = engine::SystemInfo::systemMemorySize();
  out["availableMemoryMB"] = engine::SystemInfo::availableMemory();
  // Null stands for no cgroup limit, and PrintText then leaves out its note about the limit.
  out["cgroupLimitMB"] = memory.cgroupLimitBytes ? ordered_json(*memory.cgroupLimitBytes / kMB) : ordered_json(nullptr);
  out["heapMaxMB"] = heap.maxBytes / kMB;
  out["heapTotalMB"] = heap.totalBytes / kMB;
  out["heapFreeMB"] = heap.freeBytes / kMB;
  out["processorCount"] = engine::SystemInfo::processorCount();
  out["processorFrequencyMHz"] = engine::SystemInfo::processorFrequency();
  // Zero or less counts as not known and goes out as a string; PrintText tests for a string to
  // tell the two cases apart.
  out["graphicsMemoryMB"] = graphics > 0 ? ordered_json(graphics) : ordered_json("unknown");
  return out;
}

// Builds the object for --json. A value that was not measured or set keeps its key and becomes
// null, while graphicsDriver is left out altogether when no driver was asked.
ordered_json ToJson(const Report& report) {
  const game::RenderSettingsManager& s = *report.settings;
  const game::MemoryMonitor& m = *report.monitor;
  ordered_json out;
  out["source"] = report.source;
  if (!report.driver.empty()) out["graphicsDriver"] = report.driver;
  out["readings"] = report.readings;
  out["machineScore"] = s.machineScore;
  out["tier"] = std::string(game::ToString(s.tier));
  out["reason"] = s.tierReason;
  // The result of IsLowEndDevice() goes out as smallGraphicsMemory. The lowEndDevice under effects
  // is a separate value, the flag held in game::Constant.
  out["checks"] = {{"midTierDevice", s.IsMidTierDevice()},
                   {"veryLowEndDevice", s.IsVeryLowEndDevice()},
                   {"smallGraphicsMemory", s.IsLowEndDevice()},
                   {"skipOptimization", s.ShouldSkipOptimization()}};
  // Zero or less means that no camera distance was set; PrintText makes the same test before it
  // prints "unchanged".
  const auto far = [](float value) { return value > 0.f ? ordered_json(value) : ordered_json(nullptr); };
  out["effects"] = {{"textureLimit", engine::QualitySettings::globalTextureMipmapLimit()},
                    {"targetFrameRate", engine::Application::targetFrameRate()},
                    {"playerCameraFar", far(game::Constant::explicitPlayerCameraFar)},
                    {"secondaryCameraFar", far(game::Constant::explicitSecondaryCameraFar)},
                    {"noticeShown", report.noticeShown},
                    {"lowEndDevice", game::Constant::isLowEndDevice}};
  // Shares go out as plain fractions, where the text report turns them into percentages.
  const auto share = [](const std::optional<double>& value) {
    return value ? ordered_json(*value) : ordered_json(nullptr);
  };
  out["memory"] = {{"state", std::string(game::ToString(m.CurrentMemoryState()))},
                   {"heapFree", share(m.heapPercent)},
                   {"memoryFree", share(m.ramPercent)}};
  out["pressure"] = {{"stallPercent", report.pressure.stallPercent() ? ordered_json(*report.pressure.stallPercent())
                                                                     : ordered_json(nullptr)},
                     {"cgroupEvents", report.pressure.memoryEvents() ? ordered_json(*report.pressure.memoryEvents())
                                                                     : ordered_json(nullptr)}};
  return out;
}

// Turns a fraction into text, so 0.125 gives "12.5 % free". An empty value means the monitor has
// no measurement, which is not the same as 0.0 % free.
std::string Percent(const std::optional<double>& share) {
  if (!share) return "not measured";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %% free", *share * 100.0);
  return text;
}

void PrintText(const Report& report) {
  const ordered_json& r = report.readings;
  const game::RenderSettingsManager& s = *report.settings;
  const game::MemoryMonitor& m = *report.monitor;
  std::printf("Readings (%s)\n", report.source.c_str());
  std::printf("  device model:    %s (%s)\n", r["deviceModel"].get<std::string>().c_str(),
              r["platform"].get<std::string>().c_str());
  std::printf("  memory:          %d MB, %d MB available%s\n", r["systemMemoryMB"].get<int>(),
              r["availableMemoryMB"].get<int>(), r["cgroupLimitMB"].is_null() ? "" : " (the cgroup's limit)");
  // The %lld format needs a long long, whatever type int64_t is on the platform, so the values are
  // read back as exactly that.
  std::printf("  heap:            at most %lld MB, holds %lld MB, %lld MB of it free\n",
              r["heapMaxMB"].get<long long>(), r["heapTotalMB"].get<long long>(), r["heapFreeMB"].get<long long>());
  std::printf("  processors:      %d at %d MHz\n", r["processorCount"].get<int>(),
              r["processorFrequencyMHz"].get<int>());
  if (r["graphicsMemoryMB"].is_string()) {
    std::printf("  graphics memory: unknown (the driver does not tell; counted as below 500 MB)\n");
  } else {
    std::printf("  graphics memory: %d MB\n", r["graphicsMemoryMB"].get<int>());
  }
  if (!report.driver.empty()) std::printf("  graphics driver: %s\n", report.driver.c_str());
  // By the formula in the text, 8 processors at 2 GHz with 4 GB of memory and 1 GB of graphics
  // memory score 2 x 4 x 8 + 8 x 1 = 72.
  std::printf("Machine score: %.3f (GHz x memory GB x processors + processors x graphics GB)\n", s.machineScore);
  std::printf("Tier: %s (%s)\n", std::string(game::ToString(s.tier)).c_str(), s.tierReason.c_str());
  const int limit = engine::QualitySettings::globalTextureMipmapLimit();
  std::printf("Effects:\n");
  std::printf("  textures:        %s (texture limit %d)\n", kTextureNames[limit], limit);
  const int rate = engine::Application::targetFrameRate();
  if (rate > 0) {
    std::printf("  frame rate:      at most %d a second outside the race (a race asks for 60)\n", rate);
  } else {
    std::printf("  frame rate:      the display's\n");
  }
  if (game::Constant::explicitPlayerCameraFar > 0.f) {
    std::printf("  camera far:      the race camera sees %.0f units, secondary cameras %.0f\n",
                game::Constant::explicitPlayerCameraFar, game::Constant::explicitSecondaryCameraFar);
  } else {
    std::printf("  camera far:      unchanged\n");
  }
  std::printf("  notice:          %s\n", report.noticeShown ? "\"optimizing\" shown for 3 s" : "not shown");
  std::printf("Memory state: %s (heap %s, memory %s)\n", std::string(game::ToString(m.CurrentMemoryState())).c_str(),
              Percent(m.heapPercent).c_str(), Percent(m.ramPercent).c_str());
  std::printf("Memory pressure: %s\n", report.pressure.Describe().c_str());
}

// Reads the device, runs the managers for a fixed stretch of engine time without a window, then
// prints what they decided. Returns the exit code: 0, or 1 when either manager has no instance
// after the run.
int RunDevice(bool json) {
  engine::EngineLog::SetQuiet(true);
  Report report;
  report.source = engine::SystemInfo::readings().source();
  // The driver is asked only when the readings lack a figure, so a profile that brings one opens
  // no window. This comes before Readings(), so that a figure learnt from the driver is in the
  // snapshot.
  if (!engine::SystemInfo::readings().graphicsMemoryMB()) report.driver = AskTheGraphicsDriver();
  report.pressure.Poll();
  // Taken before the engine is built, so the memory and heap figures are those from before the
  // managers ran.
  report.readings = Readings();

  engine::Engine engine;
  scenes::BuildDeviceManagers(engine.scenes().active());
  // The cast drops a part frame: a step of 0.04 s gives 62 frames, not 62.5.
  const int frames = static_cast<int>(kRunSeconds / engine.options().frameStep);
  for (int frame = 0; frame < frames; ++frame) {
    engine.Frame();
    // Fetched anew in each frame and allowed to be null, as the manager need not have started yet.
    const game::RenderSettingsManager* manager = game::RenderSettingsManager::instance;
    const engine::GameObject* popup = manager ? manager->performancePopup.get() : nullptr;
    // Remembers a notice seen in any frame, so one that has gone again before the loop ends still
    // counts.
    report.noticeShown = report.noticeShown || (popup && popup->activeInHierarchy());
  }
  report.settings = game::RenderSettingsManager::instance;
  report.monitor = game::MemoryMonitor::instance;
  if (!report.settings || !report.monitor) {
    std::fprintf(stderr, "device: the device managers did not start\n");
    return 1;
  }
  if (json) {
    std::printf("%s\n", ToJson(report).dump().c_str());
  } else {
    PrintText(report);
  }
  return 0;
}

// A bare name ("phone_2gb") names a profile of content/devices.
fs::path ProfilePath(const std::string& given, const std::string& contentDir) {
  fs::path path(given);
  std::error_code ignored;
  // A path that exists, or one that names a folder, is taken as given. Otherwise "phone_2gb"
  // becomes devices/phone_2gb.json under the content folder. A name with a dot inside, such as
  // "phone.v2", already counts as having an extension and gets no .json.
  if (fs::exists(path, ignored) || path.has_parent_path()) return path;
  if (!path.has_extension()) path += ".json";
  return fs::path(contentDir) / "devices" / path;
}

}  // namespace

void UseDeviceProfile(const std::string& file, const std::string& contentDir) {
  if (file.empty()) return;
  std::vector<engine::ContentError> errors;
  std::shared_ptr<engine::ProfileReadings> profile =
      engine::ProfileReadings::Load(ProfilePath(file, contentDir), errors);
  // The missing profile decides, not the error list, so a message is made up for a load that fails
  // without naming an error.
  if (!profile) {
    const std::string first = errors.empty() ? file + ": not a device profile" : errors.front().ToString();
    throw CLI::ValidationError("--device-profile", first);
  }
  // Readings taken from here on come from the profile, so this has to run before the command reads
  // the device.
  engine::SystemInfo::SetReadings(std::move(profile));
}

void AddDeviceCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand(
      "device", "Print what the game reads about the device, the tier it chose and why, and the memory state");
  // Lets --device-profile follow the subcommand name.
  command->fallthrough();
  // Parsing happens after this function has returned, when a local bool would be gone. The
  // callback's copy of the pointer keeps the flag alive for the parser, which holds only a
  // reference to it.
  auto json = std::make_shared<bool>(false);
  command->add_flag("--json", *json, "Print one JSON line");
  // The context is held by reference and has to outlive the parsing; the exit code goes back to
  // the caller through it.
  command->callback([&context, json] { context.exitCode = RunDevice(*json); });
}

}  // namespace app
