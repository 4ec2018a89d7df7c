/*
 * Reads a device profile from JSON, checks it and answers the device-readings calls from it. Load
 * and Parse differ only in where the document comes from; both end in Finish, which runs Read and
 * hands the reader's collected problems to the caller. Checks report and carry on, so one pass can
 * list several problems. The figures stay in MB until Memory and Heap scale them to bytes.
 */
#include "engine/device/profile_readings.h"

namespace engine {
namespace {

// 64-bit, so that the products in Memory and Heap are too: 2048 MB is 2147483648 bytes, one more
// than a 32-bit int can hold.
constexpr int64_t kMB = 1024 * 1024;

// A required whole number of at least `least`.
int Count(const JsonNode& node, std::string_view key, int least) {
  const std::optional<JsonNode> member = node.Member(key, true);
  if (!member) return least;
  const std::optional<int> value = member->Get<int>();
  if (!value) return least;
  // The fallback only lets the remaining checks run; the report is what makes Read refuse the
  // profile. With `least` 1, a value of 0 is reported and 1 returned, while 1 itself passes.
  if (*value < least) {
    member->Report("must be at least " + std::to_string(least) + ", not " + std::to_string(*value));
    return least;
  }
  return *value;
}

std::optional<DeviceProfile> Read(JsonReader& reader, const nlohmann::json& document) {
  const JsonNode root = reader.Root(document);
  // Without an object at the root there are no members to look up, so the field checks are
  // skipped.
  if (!root.IsObject()) return std::nullopt;
  root.RejectUnknownMembers({"deviceModel", "platform", "systemMemoryMB", "availableMemoryMB", "graphicsMemoryMB",
                             "processorCount", "processorFrequencyMHz", "heap"});
  DeviceProfile profile;
  profile.deviceModel = root.Required<std::string>("deviceModel", "");
  profile.platform = root.Optional<std::string>("platform", profile.platform);
  profile.systemMemoryMB = Count(root, "systemMemoryMB", 1);
  profile.availableMemoryMB = Count(root, "availableMemoryMB", 0);
  profile.graphicsMemoryMB = Count(root, "graphicsMemoryMB", 1);
  profile.processorCount = Count(root, "processorCount", 1);
  profile.processorFrequencyMHz = Count(root, "processorFrequencyMHz", 1);
  // Equal figures pass: 2048 available of 2048 is accepted, 2049 is reported.
  if (profile.availableMemoryMB > profile.systemMemoryMB) {
    reader.Report("availableMemoryMB", "more than systemMemoryMB");
  }
  if (const std::optional<JsonNode> heap = root.RequiredObject("heap")) {
    heap->RejectUnknownMembers({"maxMB", "totalMB", "freeMB"});
    profile.heapMaxMB = Count(*heap, "maxMB", 1);
    profile.heapTotalMB = Count(*heap, "totalMB", 0);
    profile.heapFreeMB = Count(*heap, "freeMB", 0);
    // The heap figures must nest, free within total within max, as 24, 96 and 256 do. Equal
    // neighbours are allowed.
    if (profile.heapTotalMB > profile.heapMaxMB) reader.Report("heap.totalMB", "more than heap.maxMB");
    if (profile.heapFreeMB > profile.heapTotalMB) reader.Report("heap.freeMB", "more than heap.totalMB");
  }
  // Comes after the last check, so that the caller gets the whole list of problems and no profile
  // holding fallback values gets out.
  if (!reader.ok()) return std::nullopt;
  return profile;
}

std::shared_ptr<ProfileReadings> Finish(JsonReader& reader, const std::optional<nlohmann::json>& document,
                                        const std::string& file, std::vector<ContentError>& errors) {
  // A document that failed to load skips Read, which leaves the profile empty and the result null.
  std::optional<DeviceProfile> profile = document ? Read(reader, *document) : std::nullopt;
  // Appended rather than assigned, so problems the caller has already gathered from other profiles
  // stay in the list.
  errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
  return profile ? std::make_shared<ProfileReadings>(std::move(*profile), file) : nullptr;
}

}  // namespace

ProfileReadings::ProfileReadings(DeviceProfile profile, std::string file)
    : profile_(std::move(profile)), file_(std::move(file)) {}

std::shared_ptr<ProfileReadings> ProfileReadings::Load(const std::filesystem::path& file,
                                                       std::vector<ContentError>& errors) {
  JsonReader reader(file.string());
  const std::optional<nlohmann::json> document = reader.Load(file);
  return Finish(reader, document, file.string(), errors);
}

std::shared_ptr<ProfileReadings> ProfileReadings::Parse(std::string_view text, const std::string& file,
                                                        std::vector<ContentError>& errors) {
  JsonReader reader(file);
  const std::optional<nlohmann::json> document = reader.Parse(text);
  return Finish(reader, document, file, errors);
}

// The cgroup limit is left empty because the profile has no such figure, and this machine's own
// limit says nothing about the phone.
MemoryStatus ProfileReadings::Memory() {
  return {.totalBytes = profile_.systemMemoryMB * kMB,
          .availableBytes = profile_.availableMemoryMB * kMB,
          .cgroupLimitBytes = std::nullopt};
}

HeapStatus ProfileReadings::Heap() {
  return {.maxBytes = profile_.heapMaxMB * kMB,
          .totalBytes = profile_.heapTotalMB * kMB,
          .freeBytes = profile_.heapFreeMB * kMB};
}

}  // namespace engine
