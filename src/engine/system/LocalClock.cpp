/*
 * Turns microsecond counts into ISO 8601 local text and back, and supplies the current moment from
 * the system clock or an override. Format adds the zone offset to the moment before splitting it
 * into date and time fields; Parse rebuilds the local count from the fields and subtracts the
 * written offset, so the two undo each other. Divisions that may meet moments before 1970 go
 * through FloorDiv, which keeps the time of day from turning negative.
 */
#include "engine/system/LocalClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr LocalClock::Micros kMicrosPerMinute = 60 * LocalClock::kMicrosPerSecond;
constexpr LocalClock::Micros kMicrosPerDay = 24 * 60 * kMicrosPerMinute;

// Rounds towards minus infinity, where plain division rounds towards zero. One microsecond before
// 1970 divided by a day gives -1 rather than 0, so it falls on the day before the epoch. The
// divisor must not be zero.
LocalClock::Micros FloorDiv(LocalClock::Micros a, LocalClock::Micros b) {
  const LocalClock::Micros q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Reads exactly `count` decimal digits; the field widths are fixed in the format.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
  if (pos + count > text.size()) {
    return false;
  }
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  // Position and output change only after all digits were read, so a failed read leaves both as
  // they were.
  pos += count;
  out = value;
  return true;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
  if (pos >= text.size() || text[pos] != expected) {
    return false;
  }
  ++pos;
  return true;
}

}  // namespace

LocalClock::Micros LocalClock::Now() const {
  if (fixedNow_) {
    return *fixedNow_;
  }
  // The system clock follows the device's setting, so two calls can go backwards when the time is
  // changed in between.
  const auto real = std::chrono::time_point_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now());
  return real.time_since_epoch().count() + nowOffset_;
}

std::string LocalClock::NowText() const { return Format(Now()); }

// The C library gives the offset in force at that moment, so summer and winter dates can differ.
// Adding 30 before the floor rounds to the nearest minute: 1172 seconds becomes 20 minutes, and
// -1172 becomes -20.
int LocalClock::ZoneOffsetMinutesAt(Micros moment) const {
  if (zoneOffsetMinutes_) {
    return *zoneOffsetMinutes_;
  }
  const auto seconds = static_cast<std::time_t>(FloorDiv(moment, kMicrosPerSecond));
  std::tm local{};
  // A moment the C library cannot convert is treated as UTC.
  if (localtime_r(&seconds, &local) == nullptr) {
    return 0;
  }
  // Zones with second-level offsets (historic local mean time) are rounded to the minute;
  // the text still parses back exactly because the offset written is the one applied.
  return static_cast<int>(FloorDiv(local.tm_gmtoff + 30, 60));
}

std::string LocalClock::Format(Micros moment) const {
  const int offsetMinutes = ZoneOffsetMinutesAt(moment);
  const Micros local = moment + offsetMinutes * kMicrosPerMinute;
  const Micros dayNumber = FloorDiv(local, kMicrosPerDay);
  // Lies between 0 and one day less a microsecond, even before 1970. For moment -1 at offset 0 the
  // day is -1 and this is 86,399,999,999, which prints as 1969-12-31T23:59:59.999999+00:00.
  Micros inDay = local - dayNumber * kMicrosPerDay;
  const std::chrono::year_month_day date{sys_days{days{dayNumber}}};
  const auto hour = static_cast<int>(inDay / (60 * kMicrosPerMinute));
  inDay %= 60 * kMicrosPerMinute;
  const auto minute = static_cast<int>(inDay / kMicrosPerMinute);
  inDay %= kMicrosPerMinute;
  const auto second = static_cast<int>(inDay / kMicrosPerSecond);
  const auto micros = static_cast<int>(inDay % kMicrosPerSecond);
  // The sign is printed on its own, so the hour and minute parts must both be positive: -90
  // becomes "-01:30".
  const int absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;

  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%06d%c%02d:%02d",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), hour, minute, second, micros,
                offsetMinutes < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
  return buffer;
}

std::optional<LocalClock::Micros> LocalClock::Parse(std::string_view text) {
  std::size_t pos = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // The reads run left to right and stop at the first mismatch. They check only digits and
  // separators; ranges are checked further down.
  if (!ReadDigits(text, pos, 4, year) || !ReadChar(text, pos, '-') ||
      !ReadDigits(text, pos, 2, month) || !ReadChar(text, pos, '-') ||
      !ReadDigits(text, pos, 2, day) || !ReadChar(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !ReadChar(text, pos, ':') ||
      !ReadDigits(text, pos, 2, minute) || !ReadChar(text, pos, ':') ||
      !ReadDigits(text, pos, 2, second)) {
    return std::nullopt;
  }
  int micros = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 6) {
        return std::nullopt;  // finer than a microsecond cannot round-trip
      }
      micros = micros * 10 + (text[pos] - '0');
      ++pos;
    }
    // A dot with no digit after it is rejected.
    if (digits == 0) {
      return std::nullopt;
    }
    // Scales a short fraction up to microseconds: ".5" reads as 5 and becomes 500000, while
    // ".000009" stays 9.
    for (int i = digits; i < 6; ++i) {
      micros *= 10;
    }
  }
  int offsetMinutes = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const bool negative = text[pos] == '-';
    ++pos;
    int offsetHours = 0;
    int offsetRest = 0;
    if (!ReadDigits(text, pos, 2, offsetHours) || !ReadChar(text, pos, ':') ||
        !ReadDigits(text, pos, 2, offsetRest) || offsetHours > 23 || offsetRest > 59) {
      return std::nullopt;
    }
    offsetMinutes = (negative ? -1 : 1) * (offsetHours * 60 + offsetRest);
  } else {
    return std::nullopt;  // without an offset the text names no single moment
  }
  // Trailing text, even a space, makes the whole input invalid.
  if (pos != text.size()) {
    return std::nullopt;
  }

  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // Must come before the conversion to sys_days, which needs a valid date. Year 0000 and a leap
  // second written as 60 are refused.
  if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  const Micros dayNumber = sys_days{date}.time_since_epoch().count();
  const Micros local = dayNumber * kMicrosPerDay +
                       ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond + micros;
  // Local time is ahead of UTC for a positive offset, hence the subtraction: 14:07+01:00 is 13:07
  // UTC.
  return local - offsetMinutes * kMicrosPerMinute;
}

double LocalClock::SecondsBetween(Micros earlier, Micros later) {
  // Whole seconds and the remainder apart, so long spans keep microsecond precision.
  const Micros delta = later - earlier;
  // Quotient and remainder share the sign of delta, so negative spans add up too: -1,500,000 gives
  // -1 + -0.5 = -1.5.
  return static_cast<double>(delta / kMicrosPerSecond) +
         static_cast<double>(delta % kMicrosPerSecond) / static_cast<double>(kMicrosPerSecond);
}

void LocalClock::SetFixedNow(Micros moment) { fixedNow_ = moment; }

void LocalClock::SetNowOffset(Micros offset) { nowOffset_ = offset; }

void LocalClock::ClearNowOverride() {
  fixedNow_.reset();
  nowOffset_ = 0;
}

void LocalClock::SetZoneOffset(std::optional<int> minutesEastOfUtc) {
  // Kept within what the text form can carry (+-23:59), so formatting always parses back.
  constexpr int kWidest = 23 * 60 + 59;
  // 1500 minutes becomes 1439, written as +23:59, the largest offset Parse accepts. An empty value
  // skips the clamp and returns to the device's zone.
  if (minutesEastOfUtc) {
    *minutesEastOfUtc = std::clamp(*minutesEastOfUtc, -kWidest, kWidest);
  }
  zoneOffsetMinutes_ = minutesEastOfUtc;
}

}  // namespace engine
