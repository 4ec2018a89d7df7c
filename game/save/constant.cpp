/*
 * Converts between clock times and fixed-width date text, and answers whether a network is
 * reachable. Reading is strict and goes in stages: length and separators, then names and digits,
 * then ranges, the calendar and the weekday. A failure at any stage ends as an empty optional,
 * which the public call replaces with the current time.
 */
#include "game/save/constant.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/device/network.h"

namespace game {
namespace {

using namespace std::chrono;

// Sunday comes first to match the chrono weekday encoding, where Sunday is 0; the position is used
// both for writing and for reading.
constexpr std::array<std::string_view, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Only its length of 29 and its separators are used; the letters mark where the fields sit.
constexpr std::string_view kLayout = "ddd, dd MMM yyyy HH:mm:ss GMT";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare without regard to case, as the platform's invariant culture does.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

template <std::size_t N>
std::optional<unsigned> NameIndex(const std::array<std::string_view, N>& names, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (SameName(names[i], text)) return static_cast<unsigned>(i);
  }
  return std::nullopt;
}

// Takes digits only, so " 7" and "-1" fail. The callers pass two or four characters, which keeps
// the value far from overflow.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Every character outside the fields must match the layout exactly.
bool SeparatorsMatch(std::string_view text) {
  // These are the comma, spaces and colons between the fields; the caller has already checked the
  // length, so each index exists.
  for (std::size_t i : {3u, 4u, 7u, 11u, 16u, 19u, 22u, 25u}) {
    if (text[i] != kLayout[i]) return false;
  }
  return SameName(text.substr(26), "GMT");
}

std::optional<system_clock::time_point> ParseRfc1123(std::string_view text) {
  if (text.size() != kLayout.size() || !SeparatorsMatch(text)) return std::nullopt;
  const auto weekdayIndex = NameIndex(kDayNames, text.substr(0, 3));
  const auto monthIndex = NameIndex(kMonthNames, text.substr(8, 3));
  const auto dayNumber = Digits(text.substr(5, 2));
  const auto yearNumber = Digits(text.substr(12, 4));
  const auto hourNumber = Digits(text.substr(17, 2));
  const auto minuteNumber = Digits(text.substr(20, 2));
  const auto secondNumber = Digits(text.substr(23, 2));
  if (!weekdayIndex || !monthIndex || !dayNumber || !yearNumber || !hourNumber || !minuteNumber || !secondNumber) {
    return std::nullopt;
  }
  const year_month_day date{year{*yearNumber}, month{*monthIndex + 1}, day{static_cast<unsigned>(*dayNumber)}};
  // The calendar check refuses dates such as 30 February. Year 0 is valid to chrono and needs its
  // own test, and a leap second written as 60 is refused.
  if (*yearNumber == 0 || !date.ok() || *hourNumber > 23 || *minuteNumber > 59 || *secondNumber > 59) {
    return std::nullopt;
  }
  const sys_days midnight{date};
  // The weekday must agree with the date: "Thu, 01 Jan 1970" passes, "Fri, 01 Jan 1970" does not.
  if (weekday{midnight} != weekday{*weekdayIndex}) return std::nullopt;
  const sys_seconds moment = midnight + hours{*hourNumber} + minutes{*minuteNumber} + seconds{*secondNumber};
  // The clock's nanosecond ticks span only the years 1678 to 2261.
  if (moment < ceil<seconds>(system_clock::time_point::min()) ||
      moment > floor<seconds>(system_clock::time_point::max())) {
    return std::nullopt;
  }
  return time_point_cast<system_clock::duration>(moment);
}

}  // namespace

bool Constant::isInternetReachable() {
  return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Constant::IsInternetReacheable() { return isInternetReachable(); }

std::string Constant::ConvertDateTimeToString(system_clock::time_point dateTime) {
  // Rounding down, not towards zero, keeps the time of day from going negative before 1970: half a
  // second before the epoch is written as 23:59:59 on 31 December 1969.
  const auto moment = floor<seconds>(dateTime);
  const auto midnight = floor<days>(moment);
  const year_month_day date{midnight};
  const hh_mm_ss time{moment - midnight};
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                kDayNames[weekday{midnight}.c_encoding()].data(), static_cast<unsigned>(date.day()),
                kMonthNames[static_cast<unsigned>(date.month()) - 1].data(), static_cast<int>(date.year()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

// A caller cannot tell a failed read from a text that holds the present moment. Fractions of a
// second are lost in a round trip, as the text has none.
system_clock::time_point Constant::ConverStringToDateTime(const std::string& dateTime) {
  return ParseRfc1123(dateTime).value_or(system_clock::now());
}

}  // namespace game
