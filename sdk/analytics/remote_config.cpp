/*
 * Reads a remote configuration from a JSON file and hands it over whole or not at all.
 * RemoteConfig::Load checks the file, the JSON and then each known member, filling a local config
 * that leaves the function only when every check has passed. Each fault goes through Reject, which
 * logs it and returns the empty result; members with other names are ignored.
 */
#include "sdk/analytics/remote_config.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace sdk {
namespace {

using nlohmann::json;

std::optional<RemoteConfig> Reject(const std::filesystem::path& file, std::string_view fault) {
  engine::EngineLog::Error("Remote configuration " + file.string() + " ignored: " + std::string(fault) +
                           "; the game keeps its defaults");
  return std::nullopt;
}

// A member that must be text when present.
bool ReadText(const json& document, const char* key, std::string& target) {
  // An absent member is fine and leaves the target as it was; a JSON null is present but not text,
  // so it fails.
  const auto found = document.find(key);
  if (found == document.end()) return true;
  if (!found->is_string()) return false;
  target = found->get<std::string>();
  return true;
}

}  // namespace

std::optional<RemoteConfig> RemoteConfig::Load(const std::filesystem::path& file) {
  // The error code keeps the file check from throwing; a failed query counts as no regular file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return Reject(file, "it is missing or not a file");
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) return Reject(file, "it cannot be read");

  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) return Reject(file, "it is not valid JSON");
  if (!document.is_object()) return Reject(file, "it is not a JSON object");

  RemoteConfig config;
  if (const auto delay = document.find("delaySeconds"); delay != document.end()) {
    // The type is tested first because reading a double from a value that is not a number would
    // throw.
    if (!delay->is_number() || !std::isfinite(delay->get<double>()) || delay->get<double>() < 0.0) {
      return Reject(file, "\"delaySeconds\" is not a number of seconds of zero or more");
    }
    config.delaySeconds = delay->get<double>();
  }
  if (const auto values = document.find("values"); values != document.end()) {
    if (!values->is_object()) return Reject(file, "\"values\" is not an object");
    for (const auto& [key, value] : values->items()) {
      if (!value.is_string()) {
        return Reject(file, "the value of \"" + key + "\" is " + value.type_name() + ", not text");
      }
      config.values.emplace(key, value.get<std::string>());
    }
  }
  if (!ReadText(document, "abTestingId", config.abTestingId)) return Reject(file, "\"abTestingId\" is not text");
  if (!ReadText(document, "abTestingVariantId", config.abTestingVariantId)) {
    return Reject(file, "\"abTestingVariantId\" is not text");
  }
  return config;
}

}  // namespace sdk
