/*
 * Checks how LocalClock turns microseconds since 1970 into text with a zone offset and back, and
 * how its current time can be steered. Format and Parse are tested against each other and against
 * fixed strings, including text that must be refused. The zone is either an offset in minutes set
 * on the clock or, without one, the zone of the process, which ZoneGuard changes for a single
 * test. Comparisons with the running clock allow five seconds.
 */
#include "engine/system/LocalClock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <string>

namespace engine {
namespace {

using Micros = LocalClock::Micros;
constexpr Micros kSecond = LocalClock::kMicrosPerSecond;
constexpr Micros kHour = 3600 * kSecond;

// Moments spread over the supported years, with odd microseconds and before/after 1970.
constexpr std::array<Micros, 8> kMoments{
    0,
    1,
    -1,
    1'709'647'628'000'009,            // 2024-03-05T14:07:08.000009Z
    951'782'400'500'000,              // 2000-02-29T00:00:00.5Z (leap day)
    -62'135'510'400'000'000,          // 0001-01-02T00:00:00Z
    253'402'214'399'999'999,          // 9999-12-30T23:59:59.999999Z
    -1'234'567'890'123'456,
};

TEST(LocalClock, text_parses_back_to_exactly_the_same_moment_in_any_zone) {
  LocalClock clock;
  // The empty optional leaves the clock on the process zone. The others are minutes: -570 is
  // -09:30 and 845 is +14:05. The outermost moments lie a day inside years 1 and 9999, so these
  // offsets cannot push the local date out of the four-digit years.
  for (const std::optional<int> zone : {std::optional<int>{}, std::optional<int>{0},
                                        std::optional<int>{60}, std::optional<int>{-570},
                                        std::optional<int>{845}}) {
    clock.SetZoneOffset(zone);
    for (const Micros moment : kMoments) {
      const std::string text = clock.Format(moment);
      const std::optional<Micros> back = LocalClock::Parse(text);
      // Fatal, because reading an empty optional on the next line would be undefined.
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_EQ(*back, moment) << text;
    }
  }
}

TEST(LocalClock, formats_local_time_with_microseconds_and_the_zone_offset) {
  LocalClock clock;
  clock.SetZoneOffset(60);
  EXPECT_EQ(clock.Format(1'709'647'628'000'009), "2024-03-05T15:07:08.000009+01:00");
  clock.SetZoneOffset(-570);
  EXPECT_EQ(clock.Format(0), "1969-12-31T14:30:00.000000-09:30");
  clock.SetZoneOffset(0);
  // One microsecond before 1970 belongs to the previous day, so the division into seconds has to
  // round down and not toward zero.
  EXPECT_EQ(clock.Format(-1), "1969-12-31T23:59:59.999999+00:00");
}

// A short fraction is filled up on the right: .5 means 500000 microseconds, not 5. Rows one, three
// and four name the same moment with different offsets.
TEST(LocalClock, parses_short_fractions_and_every_offset_form) {
  struct Case {
    const char* text;
    Micros expected;
  };
  const std::array<Case, 6> cases{{
      {"1970-01-01T00:00:00Z", 0},
      {"1970-01-01T00:00:00.5Z", kSecond / 2},
      {"1970-01-01T01:00:00+01:00", 0},
      {"1969-12-31T14:30:00.000000-09:30", 0},
      {"2000-02-29T00:00:00.5+00:00", 951'782'400'500'000},
      {"2024-03-05T15:07:08.000009+01:00", 1'709'647'628'000'009},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(LocalClock::Parse(c.text), std::optional<Micros>{c.expected}) << c.text;
  }
}

TEST(LocalClock, bad_text_gives_no_moment) {
  // Some rows have the right length but a wrong character or range: "-024" fills the four places
  // of the year with a sign, and "+01:60" has too many minutes. A leap second (23:59:60) and year
  // 0 are refused too.
  for (const char* text : {
           "",
           "garbage",
           "2024-03-05",
           "2024-03-05T15:07:08",              // no zone: ambiguous
           "2024-03-05 15:07:08Z",             // wrong separator
           "2024-3-05T15:07:08Z",              // short field
           "2023-02-29T00:00:00Z",             // not a leap year
           "2024-13-01T00:00:00Z",
           "2024-04-31T00:00:00Z",
           "2024-03-05T24:00:00Z",
           "2024-03-05T23:60:00Z",
           "2024-03-05T23:59:60Z",
           "0000-01-01T00:00:00Z",
           "2024-03-05T15:07:08.Z",            // empty fraction
           "2024-03-05T15:07:08.1234567Z",     // finer than a microsecond
           "2024-03-05T15:07:08+24:00",
           "2024-03-05T15:07:08+01:60",
           "2024-03-05T15:07:08+0100",
           "2024-03-05T15:07:08Z trailing",
           "-024-03-05T15:07:08Z",
       }) {
    EXPECT_FALSE(LocalClock::Parse(text).has_value()) << text;
  }
}

// Restores the process time zone when a test leaves.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      // Copied into a string because the setenv that follows may invalidate the pointer from
      // getenv.
      saved_ = old;
    }
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // A variable that was not set before is removed again, since an empty TZ is not the same as
  // none. tzset makes the C library take up the change.
  ~ZoneGuard() {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // A copy would put the old zone back a second time, possibly while another guard is active.
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

 private:
  std::optional<std::string> saved_;
};

TEST(LocalClock, the_repeated_hour_when_clocks_go_back_stays_two_distinct_moments) {
  // Central European rules written out, so no time zone database is needed.
  const ZoneGuard zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
  // No offset is set, so this clock follows the TZ rules above. In that notation the sign is
  // reversed: CET-1 means one hour ahead of UTC.
  LocalClock clock;
  const Micros firstPass = 1'698'539'400'000'000;  // 2023-10-29T00:30:00Z, 02:30 summer time
  const Micros secondPass = firstPass + kHour;     // 02:30 again, winter time
  EXPECT_EQ(clock.Format(firstPass), "2023-10-29T02:30:00.000000+02:00");
  EXPECT_EQ(clock.Format(secondPass), "2023-10-29T02:30:00.000000+01:00");
  // The two texts differ in the offset alone, so Parse must rely on it: 02:30 at +02:00 is 00:30
  // UTC, and 02:30 at +01:00 is 01:30 UTC.
  EXPECT_EQ(LocalClock::Parse(clock.Format(firstPass)), firstPass);
  EXPECT_EQ(LocalClock::Parse(clock.Format(secondPass)), secondPass);
}

TEST(LocalClock, fixed_now_and_offset_steer_only_this_clock) {
  LocalClock steered;
  const LocalClock untouched;
  steered.SetFixedNow(42 * kSecond);
  EXPECT_EQ(steered.Now(), 42 * kSecond);
  EXPECT_EQ(LocalClock::Parse(steered.NowText()), 42 * kSecond);

  steered.SetNowOffset(48 * kHour);  // a fixed moment wins over the offset
  EXPECT_EQ(steered.Now(), 42 * kSecond);

  // Clearing drops the fixed moment here and the offset further down, so the offset is set again
  // before it is measured.
  steered.ClearNowOverride();
  steered.SetNowOffset(48 * kHour);
  const double ahead = LocalClock::SecondsBetween(untouched.Now(), steered.Now());
  // The two clocks are read one after the other, in an unspecified order, so the difference is not
  // exact.
  EXPECT_NEAR(ahead, 48.0 * 3600.0, 5.0);

  steered.ClearNowOverride();
  EXPECT_NEAR(LocalClock::SecondsBetween(untouched.Now(), steered.Now()), 0.0, 5.0);
}

TEST(LocalClock, real_now_follows_the_system_clock) {
  const LocalClock clock;
  // std::time counts whole seconds and can lag by almost one, which the tolerance absorbs.
  const auto system = static_cast<Micros>(std::time(nullptr)) * kSecond;
  EXPECT_NEAR(LocalClock::SecondsBetween(system, clock.Now()), 0.0, 5.0);
}

TEST(LocalClock, seconds_between_keeps_microseconds_over_long_spans) {
  EXPECT_EQ(LocalClock::SecondsBetween(0, 1), 1e-6);
  EXPECT_EQ(LocalClock::SecondsBetween(1, 0), -1e-6);
  EXPECT_EQ(LocalClock::SecondsBetween(-kSecond / 2, 90 * kSecond), 90.5);
  // Forty years are about 1.26e15 microseconds, below 2^53, so a double still holds the count
  // exactly and the extra 3 microseconds are not lost.
  const Micros decades = 40LL * 365 * 24 * kHour;
  EXPECT_DOUBLE_EQ(LocalClock::SecondsBetween(0, decades + 3), 40.0 * 365 * 24 * 3600 + 3e-6);
}

TEST(LocalClock, zone_offsets_beyond_the_text_form_are_clamped_so_text_still_parses) {
  LocalClock clock;
  // 30 hours are 1800 minutes and get limited to 1439, which is 23:59. Parse refuses offsets from
  // 24:00 up, so without the limit the clock could write text that it cannot read.
  clock.SetZoneOffset(30 * 60);
  const std::string text = clock.Format(0);
  EXPECT_EQ(text, "1970-01-01T23:59:00.000000+23:59");
  EXPECT_EQ(LocalClock::Parse(text), Micros{0});
}

}  // namespace
}  // namespace engine
