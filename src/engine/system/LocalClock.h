#pragma once
// LocalClock: the device's wall-clock date and time, for things that follow the calendar
// (daily rewards, "away for N hours" income) rather than frame time. A moment is held as a
// 64-bit count of microseconds since 1970-01-01T00:00:00Z, which is what gets saved; the text
// form is ISO 8601 local time with its UTC offset, e.g. "2024-03-05T14:07:08.000009+01:00",
// and parses back to exactly the same moment.
//
// Tests and the debug panel steer "now" through the clock object itself (a fixed moment or
// an offset from the real time), so each owner has its own view and nothing is global.
//
//   engine::LocalClock clock;
//   std::string stamp = clock.Format(clock.Now());
//   auto back = engine::LocalClock::Parse(stamp);          // == clock.Now() at that time
//   double away = engine::LocalClock::SecondsBetween(*back, clock.Now());

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LocalClock {
 public:
  // Microseconds since 1970-01-01T00:00:00Z.
  using Micros = std::int64_t;

  static constexpr Micros kMicrosPerSecond = 1'000'000;

  // The current moment: real time, shifted by the offset, or the fixed moment if one is set.
  [[nodiscard]] Micros Now() const;
  // Now() in text form.
  [[nodiscard]] std::string NowText() const;

  // Local time with the zone's offset at that moment (or the zone set by SetZoneOffset).
  // Exact round trip through Parse while the local year is 0001 to 9999.
  [[nodiscard]] std::string Format(Micros moment) const;
  // Accepts YYYY-MM-DDTHH:MM:SS, an optional fraction of 1 to 6 digits, then Z or +HH:MM /
  // -HH:MM. Anything else, including out-of-range fields such as February 30th, gives nullopt.
  [[nodiscard]] static std::optional<Micros> Parse(std::string_view text);

  // Positive when later comes after earlier.
  [[nodiscard]] static double SecondsBetween(Micros earlier, Micros later);

  // Freezes Now() at the given moment until cleared.
  void SetFixedNow(Micros moment);
  // Shifts the real time by the given amount (ignored while a fixed moment is set).
  void SetNowOffset(Micros offset);
  void ClearNowOverride();
  [[nodiscard]] std::optional<Micros> FixedNow() const { return fixedNow_; }
  [[nodiscard]] Micros NowOffset() const { return nowOffset_; }

  // Formats in a fixed offset from UTC, in minutes, instead of the device's zone.
  void SetZoneOffset(std::optional<int> minutesEastOfUtc);

 private:
  [[nodiscard]] int ZoneOffsetMinutesAt(Micros moment) const;

  std::optional<Micros> fixedNow_;
  Micros nowOffset_ = 0;
  std::optional<int> zoneOffsetMinutes_;
};

}  // namespace engine
