/*
 * Tells how much of an image shows; a non-finite fillAmount on a filled image shows nothing.
 */
#include "engine/present/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Image::ShownFraction() const {
  if (type != ImageType::Filled) {
    return 1.0f;
  }
  return std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
