/*
 * Parses the text of kernel files without touching the file system, so the results depend on the
 * argument alone. The helpers cut text into lines or key-value fields as views into the caller's
 * buffer, and LeadingNumber converts the digits. Malformed or absent values become empty optionals
 * or missing entries rather than errors, leaving the choice of fallback to the caller.
 */
#include "engine/device/kernel_text.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  size_t first = s.find_first_not_of(kSpace);
  // The early return matters: substr would throw on a start position of npos.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Calls visit(key, value) for each "key: value" line.
template <class F>
void ForEachField(std::string_view text, F&& visit) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline leaves end at npos; emptying the text is then what ends the
    // loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // The split is at the first colon, so a value may hold more of them.
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) visit(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
}

template <class T>
std::optional<T> LeadingNumber(std::string_view s) {
  T value{};
  // from_chars skips no leading blanks, so callers trim first. It stops at the first character
  // that does not fit, so "16384 kB" gives 16384, and a number too large for T gives no value.
  auto [rest, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || rest == s.data()) return std::nullopt;
  return value;
}

// Calls visit(line) for each line, without its end.
template <class F>
void ForEachLine(std::string_view text, F&& visit) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    visit(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
}

// v1 reports "no limit" as the largest page-aligned 64-bit count; anything past 2^62 bytes is as good.
constexpr int64_t kNoLimitAbove = int64_t{1} << 62;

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
  // Kernels without MemAvailable get an estimate: 1000 kB free, 500 cached and 100 in buffers make
  // 1600. Without MemFree there is no estimate, while the other two count as 0 when absent.
  if (!info.availableKb && free) info.availableKb = *free + cached.value_or(0) + buffers.value_or(0);
  return info;
}

std::optional<int> ParseCpuMaxFrequencyMHz(std::string_view text) {
  auto kHz = LeadingNumber<int64_t>(Trim(text));
  if (!kHz || *kHz <= 0) return std::nullopt;
  // Whole megahertz, rounded down: 2899999 kHz gives 2899.
  return static_cast<int>(*kHz / 1000);
}

std::optional<int> ParseCpuInfoMHz(std::string_view text) {
  std::optional<int> mhz;
  ForEachField(text, [&](std::string_view key, std::string_view value) {
    // The file repeats this field for each processor; the first positive value is kept and later
    // ones are skipped.
    if (mhz || key != "cpu MHz") return;
    auto parsed = LeadingNumber<double>(value);
    if (parsed && *parsed > 0.0) mhz = static_cast<int>(std::lround(*parsed));
  });
  return mhz;
}

std::optional<std::string> ParseCpuModel(std::string_view text) {
  std::optional<std::string> model, hardware;
  ForEachField(text, [&](std::string_view key, std::string_view value) {
    if (value.empty()) return;
    if (key == "model name" && !model) model = std::string(value);
    if (key == "Hardware" && !hardware) hardware = std::string(value);
  });
  // "Hardware" is what many ARM kernels print, so it serves only when there was no "model name".
  return model ? model : hardware;
}

std::optional<int> ParseCpuListCount(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  int count = 0;
  // For "0-3,8" the first pass adds 3 - 0 + 1 = 4 and the second adds 1, giving 5.
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view range = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    size_t dash = range.find('-');
    auto first = LeadingNumber<int>(range.substr(0, dash));
    // A single number is a range whose two ends are equal.
    auto last = dash == std::string_view::npos ? first : LeadingNumber<int>(range.substr(dash + 1));
    // One bad range discards the whole count, so a caller never gets a partial one. An empty piece
    // between two commas is bad too, but a trailing comma only ends the loop.
    if (!first || !last || *last < *first || *first < 0) return std::nullopt;
    count += *last - *first + 1;
  }
  return count;
}

std::optional<std::string> ParseFieldValue(std::string_view text, std::string_view key) {
  std::optional<std::string> found;
  ForEachField(text, [&](std::string_view k, std::string_view value) {
    // The first line with the key wins, even when its value is empty.
    if (k == key && !found) found = std::string(value);
  });
  return found;
}

std::optional<int64_t> ParseStatusBytes(std::string_view text, std::string_view key) {
  std::optional<int64_t> bytes;
  ForEachField(text, [&](std::string_view k, std::string_view value) {
    if (k != key || bytes) return;
    // The kernel's kB are units of 1024 bytes: "2048 kB" gives 2097152. A negative figure is
    // passed over and the search goes on.
    if (auto kb = LeadingNumber<int64_t>(value); kb && *kb >= 0) bytes = *kb * 1024;
  });
  return bytes;
}

std::optional<int64_t> ParseAddressSpaceLimit(std::string_view text) {
  constexpr std::string_view kRow = "Max address space";
  std::optional<int64_t> limit;
  ForEachLine(text, [&](std::string_view line) {
    if (line.substr(0, kRow.size()) != kRow) return;
    std::string_view soft = Trim(line.substr(kRow.size()));
    // The columns after the row's name are the soft limit, the hard limit and the unit; only the
    // soft one is kept. "unlimited" is not a number, so it leaves the result empty.
    soft = soft.substr(0, soft.find_first_of(" \t"));
    if (auto bytes = LeadingNumber<int64_t>(soft); bytes && *bytes > 0 && *bytes < kNoLimitAbove) limit = bytes;
  });
  return limit;
}

CgroupPaths ParseCgroupPaths(std::string_view text) {
  CgroupPaths paths;
  ForEachLine(text, [&](std::string_view line) {
    // hierarchy-id:controller-list:path; the path may itself hold colons.
    size_t first = line.find(':');
    if (first == std::string_view::npos) return;
    // Only the first two colons separate fields: "4:cpu,memory:/a:b" gives id "4", controllers
    // "cpu,memory" and path "/a:b".
    size_t second = line.find(':', first + 1);
    if (second == std::string_view::npos) return;
    std::string_view id = line.substr(0, first);
    std::string_view controllers = line.substr(first + 1, second - first - 1);
    std::string path(Trim(line.substr(second + 1)));
    if (path.empty() || path.front() != '/') return;
    // The v2 hierarchy is the line with id 0 and no controllers, as in "0::/app".
    if (id == "0" && controllers.empty()) {
      paths.unified = path;
      return;
    }
    while (!controllers.empty()) {
      size_t comma = controllers.find(',');
      // Names are compared whole between commas, so a controller that merely contains "memory"
      // does not match.
      if (controllers.substr(0, comma) == "memory") paths.memory = path;
      controllers = comma == std::string_view::npos ? std::string_view{} : controllers.substr(comma + 1);
    }
  });
  return paths;
}

std::optional<int64_t> ParseCgroupLimit(std::string_view text) {
  auto bytes = LeadingNumber<int64_t>(Trim(text));
  // v2 writes "max" for no limit, which fails to parse and so ends here as well. Zero counts as no
  // limit.
  if (!bytes || *bytes <= 0 || *bytes >= kNoLimitAbove) return std::nullopt;
  return bytes;
}

// std::less<> lets callers look up a key by string literal or view without building a std::string.
std::map<std::string, int64_t, std::less<>> ParseCounters(std::string_view text) {
  std::map<std::string, int64_t, std::less<>> counters;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    size_t space = line.find(' ');
    if (space == std::string_view::npos) return;
    if (auto value = LeadingNumber<int64_t>(Trim(line.substr(space + 1)))) {
      // emplace keeps the first value when a name appears twice. Lines with no space or no number
      // add nothing.
      counters.emplace(std::string(line.substr(0, space)), *value);
    }
  });
  return counters;
}

std::optional<double> ParsePressureSomeAvg10(std::string_view text) {
  constexpr std::string_view kField = "avg10=";
  std::optional<double> share;
  ForEachLine(text, [&](std::string_view line) {
    // Only the "some" row is used; the "full" row has the same fields and would otherwise be
    // mistaken for it.
    if (share || line.substr(0, 5) != "some ") return;
    size_t at = line.find(kField);
    if (at == std::string_view::npos) return;
    auto value = LeadingNumber<double>(line.substr(at + kField.size()));
    // The share is a percentage. from_chars also accepts "nan" and "inf", and these comparisons
    // reject both.
    if (value && *value >= 0.0 && *value <= 100.0) share = value;
  });
  return share;
}

}  // namespace engine
