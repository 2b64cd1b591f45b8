/*
 * Names path statuses and measures paths by summing the straight distances between neighbouring
 * corners.
 */
#include "engine/nav/NavTypes.h"

#include <glm/geometric.hpp>

namespace engine {

const char* ToString(NavPathStatus status) {
  switch (status) {
    case NavPathStatus::Complete: return "Complete";
    case NavPathStatus::Partial: return "Partial";
    case NavPathStatus::Invalid: return "Invalid";
  }
  return "Unknown";
}

float NavPath::Length() const {
  float length = 0.0f;
  // Starting at 1 keeps i - 1 in range; zero or one corner gives length 0.
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace engine
