#pragma once
// Image: an interface picture, a sprite tinted by a colour. A filled image shows only
// fillAmount (0..1) of itself, growing horizontally from the left, vertically from the
// bottom, or radially clockwise from the top (progress bars, timers).

#include <array>
#include <span>
#include <string>

#include "engine/FieldCodec.h"
#include "engine/present/InterfaceGraphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct EnumTraits<ImageType> {
  static std::span<const EnumEntry> Entries() {
    static constexpr std::array<EnumEntry, 2> entries{{{"Simple", 0}, {"Filled", 1}}};
    return entries;
  }
};

template <>
struct EnumTraits<FillMethod> {
  static std::span<const EnumEntry> Entries() {
    static constexpr std::array<EnumEntry, 3> entries{
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial", 2}}};
    return entries;
  }
};

class Image final : public InterfaceGraphic {
  HAYSTACK_COMPONENT(Image)

 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;

  template <class B>
  static void Reflect(B& b) {
    InterfaceGraphic::Reflect(b);
    b.Field("sprite", &Image::sprite);
    b.Field("type", &Image::type);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("fillAmount", &Image::fillAmount);
  }

  // fillAmount as drawn: clamped to [0, 1], 1 for an image that is not filled.
  [[nodiscard]] float ShownFraction() const;
};

}  // namespace engine
