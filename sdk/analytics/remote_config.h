#pragma once
// The remote configuration the local service serves, read from a JSON file:
//   {"delaySeconds": 0.5, "values": {"key": "text", ...}, "abTestingId": "...", "abTestingVariantId": "..."}
// Every member is optional. "delaySeconds" is how long after start-up the configuration arrives.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sdk {

struct RemoteConfig {
  double delaySeconds = 0.0;
  std::map<std::string, std::string, std::less<>> values;
  std::string abTestingId;
  std::string abTestingVariantId;

  // Nothing, after one engine-log line that names the file and the fault, when the file cannot be read,
  // is not JSON, or holds a value that is not text: a half-understood configuration is never served.
  static std::optional<RemoteConfig> Load(const std::filesystem::path& file);
};

}  // namespace sdk
