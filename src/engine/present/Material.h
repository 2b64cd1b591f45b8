#pragma once
// Material: how a renderer's surface looks, a colour and an optional texture with its
// offset and scale (scrolling textures move the offset). Content writes it as an object:
//   {"color": [1, 0.5, 0, 1], "texture": "grass", "textureOffset": [0, 0]}

#include <string>

#include "engine/FieldCodec.h"
#include "engine/Math.h"

namespace engine {

struct Material {
  std::string name;
  Vec4 color{1.0f};
  std::string texture;
  Vec2 textureOffset{0.0f};
  Vec2 textureScale{1.0f};
};

template <>
struct FieldCodec<Material> {
  static void Read(const Json& j, Material& out, ReadContext& ctx);
  static Json Write(const Material& m, WriteContext& ctx);
  static void Remap(Material&, const RemapTable&) {}
};

}  // namespace engine
