/*
 * Pins the exact text that Check() returns for agent and mesh settings: an empty string when the
 * values are in range, otherwise one clause for each bad field, joined by "; ". The agent cases
 * are table rows that pair a function spoiling a default object with the message expected back,
 * and one parameterised test runs them. The mesh settings get a single test with three bad fields
 * at once.
 */
#include "engine/nav/NavAgentSettings.h"
#include "engine/nav/NavMeshSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

using namespace engine;

namespace {

TEST(NavSettings, the_defaults_pass_their_own_checks) {
  EXPECT_EQ(NavMeshSettings{}.Check(), "");
  EXPECT_EQ(NavAgentSettings{}.Check(), "");
}

struct AgentCase {
  const char* name;
  std::function<void(NavAgentSettings&)> spoil;
  const char* expected;
};
// gtest finds this overload through the argument's namespace and prints the case name in its
// output instead of the bytes of the struct.
void PrintTo(const AgentCase& c, std::ostream* os) { *os << c.name; }

class NavAgentSettingsCheck : public ::testing::TestWithParam<AgentCase> {};

TEST_P(NavAgentSettingsCheck, names_each_field_out_of_range_with_the_rule_and_the_value) {
  NavAgentSettings settings;
  GetParam().spoil(settings);
  EXPECT_EQ(settings.Check(), GetParam().expected);
}

// NaN compares false with every number, so a check written as "value < 0" would let it through;
// the nan_acceleration row demands that it is refused.
const float kSettingsNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, NavAgentSettingsCheck,
    ::testing::Values(AgentCase{"zero_radius", [](NavAgentSettings& s) { s.radius = 0; }, "radius must be > 0 (got 0)"},
                      AgentCase{"negative_speed", [](NavAgentSettings& s) { s.speed = -1; },
                                "speed must be >= 0 (got -1)"},
                      AgentCase{"nan_acceleration", [](NavAgentSettings& s) { s.acceleration = kSettingsNaN; },
                                "acceleration must be >= 0 (got nan)"},
                      AgentCase{"priority_too_high", [](NavAgentSettings& s) { s.avoidancePriority = 100; },
                                "avoidancePriority must be between 0 and 99 (got 100)"},
                      AgentCase{"two_at_once",
                                [](NavAgentSettings& s) {
                                  // Both faults must show in one message, height first, so Check()
                                  // cannot return at the first bad field.
                                  s.height = -2;
                                  s.stoppingDistance = -0.5f;
                                },
                                "height must be > 0 (got -2); stoppingDistance must be >= 0 (got -0.5)"}),
    [](const ::testing::TestParamInfo<AgentCase>& row) { return std::string(row.param.name); });

TEST(NavSettings, mesh_settings_name_every_bad_field) {
  NavMeshSettings settings;
  settings.tileSize = 8;
  settings.agentHeight = 0;
  settings.locateExtents.x = -1;
  EXPECT_EQ(settings.Check(),
            "tileSize must be between 16 and 1024 (got 8); agentHeight must be > 0 (got 0); "
            "locateExtents.x must be > 0 (got -1)");
}

}  // namespace
