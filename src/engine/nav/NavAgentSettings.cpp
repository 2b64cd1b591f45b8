/*
 * Reports out-of-range agent settings as one line of text, which is empty when every checked value
 * is fine.
 */
#include "engine/nav/NavAgentSettings.h"

#include <cmath>
#include <sstream>

namespace engine {

std::string NavAgentSettings::Check() const {
  std::ostringstream out;
  // Infinity passes a test such as "> 0", so finiteness is checked separately. Radius -1 with
  // priority 120 gives "radius must be > 0 (got -1); avoidancePriority must be between 0 and 99
  // (got 120)".
  const auto require = [&out](const char* field, double value, bool ok, const char* rule) {
    if (ok && std::isfinite(value)) return;
    if (out.tellp() > 0) out << "; ";
    out << field << " must be " << rule << " (got " << value << ")";
  };
  require("radius", radius, radius > 0.0f, "> 0");
  require("height", height, height > 0.0f, "> 0");
  require("speed", speed, speed >= 0.0f, ">= 0");
  require("acceleration", acceleration, acceleration >= 0.0f, ">= 0");
  require("angularSpeed", angularSpeed, angularSpeed >= 0.0f, ">= 0");
  require("stoppingDistance", stoppingDistance, stoppingDistance >= 0.0f, ">= 0");
  require("avoidancePriority", avoidancePriority, avoidancePriority >= 0 && avoidancePriority <= 99,
          "between 0 and 99");
  return out.str();
}

}  // namespace engine
