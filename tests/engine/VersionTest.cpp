/*
 * Pins the exact version string, so changing the version fails here.
 */
#include <gtest/gtest.h>

namespace engine {
const char* Version();
}

TEST(Version, engine_reports_a_version) { EXPECT_STREQ(engine::Version(), "0.1"); }
