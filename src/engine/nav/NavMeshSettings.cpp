/*
 * Checks the mesh settings before a build uses them. Check hands each value and its rule to
 * Require, which writes to a shared stream only when the rule is broken, so one call names all bad
 * fields.
 */
#include "engine/nav/NavMeshSettings.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {

// The finiteness test is for infinity, which would pass an open-ended rule such as ">= 0". NaN
// already fails the caller's comparison.
void Require(std::ostringstream& out, const char* field, float value, bool ok, const char* rule) {
  if (ok && std::isfinite(value)) return;
  // The write position is 0 until the first message, so the separator appears only between
  // messages.
  if (out.tellp() > 0) out << "; ";
  out << field << " must be " << rule << " (got " << value << ")";
}

}  // namespace

std::string NavMeshSettings::Check() const {
  std::ostringstream out;
  // The lower limit also keeps NavMeshBuilder from dividing by zero when it converts metres to
  // cells.
  Require(out, "cellSize", cellSize, cellSize >= 0.01f && cellSize <= 10.0f, "between 0.01 and 10");
  Require(out, "cellHeight", cellHeight, cellHeight >= 0.01f && cellHeight <= 10.0f, "between 0.01 and 10");
  Require(out, "tileSize", static_cast<float>(tileSize), tileSize >= 16 && tileSize <= 1024, "between 16 and 1024");
  Require(out, "agentRadius", agentRadius, agentRadius >= 0.0f, ">= 0");
  Require(out, "agentHeight", agentHeight, agentHeight > 0.0f, "> 0");
  Require(out, "agentMaxClimb", agentMaxClimb, agentMaxClimb >= 0.0f, ">= 0");
  // Below 90 the cosine stays positive, which lets the builder tell floors from walls.
  Require(out, "agentMaxSlope", agentMaxSlope, agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f,
          "in [0, 90) degrees");
  Require(out, "regionMinSize", regionMinSize, regionMinSize >= 0.0f, ">= 0");
  Require(out, "regionMergeSize", regionMergeSize, regionMergeSize >= 0.0f, ">= 0");
  Require(out, "edgeMaxLength", edgeMaxLength, edgeMaxLength >= 0.0f, ">= 0");
  Require(out, "edgeMaxError", edgeMaxError, edgeMaxError >= 0.1f, ">= 0.1");
  Require(out, "detailSampleDistance", detailSampleDistance, detailSampleDistance >= 0.0f, ">= 0");
  Require(out, "detailSampleMaxError", detailSampleMaxError, detailSampleMaxError >= 0.0f, ">= 0");
  Require(out, "locateExtents.x", locateExtents.x, locateExtents.x > 0.0f, "> 0");
  Require(out, "locateExtents.y", locateExtents.y, locateExtents.y > 0.0f, "> 0");
  Require(out, "locateExtents.z", locateExtents.z, locateExtents.z > 0.0f, "> 0");
  return out.str();
}

}  // namespace engine
