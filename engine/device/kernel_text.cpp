#include "engine/device/kernel_text.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  size_t first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Calls visit(key, value) for each "key: value" line.
template <class F> void ForEachField(std::string_view text, F&& visit) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) visit(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
}

template <class T> std::optional<T> LeadingNumber(std::string_view s) {
  T value{};
  auto [rest, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || rest == s.data()) return std::nullopt;
  return value;
}

}  // namespace

MemInfo ParseMemInfo(std::string_view text) {
  MemInfo info;
  std::optional<int64_t> free, cached, buffers;
  ForEachField(text, [&](std::string_view key, std::string_view value) {
    auto kb = LeadingNumber<int64_t>(value);
    if (key == "MemTotal") info.totalKb = kb;
    else if (key == "MemAvailable") info.availableKb = kb;
    else if (key == "MemFree") free = kb;
    else if (key == "Cached") cached = kb;
    else if (key == "Buffers") buffers = kb;
  });
  if (!info.availableKb && free) info.availableKb = *free + cached.value_or(0) + buffers.value_or(0);
  return info;
}

std::optional<int> ParseCpuMaxFrequencyMHz(std::string_view text) {
  auto kHz = LeadingNumber<int64_t>(Trim(text));
  if (!kHz || *kHz <= 0) return std::nullopt;
  return static_cast<int>(*kHz / 1000);
}

std::optional<int> ParseCpuInfoMHz(std::string_view text) {
  std::optional<int> mhz;
  ForEachField(text, [&](std::string_view key, std::string_view value) {
    if (mhz || key != "cpu MHz") return;
    auto parsed = LeadingNumber<double>(value);
    if (parsed && *parsed > 0.0) mhz = static_cast<int>(std::lround(*parsed));
  });
  return mhz;
}

}  // namespace engine
