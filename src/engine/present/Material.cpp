/*
 * Converts materials between JSON and the Material struct. Reading is strict about field names but
 * lets fields be left out, and writing produces only names that Read accepts.
 */
#include "engine/present/Material.h"

namespace engine {

void FieldCodec<Material>::Read(const Json& j, Material& out, ReadContext& ctx) {
  if (!j.is_object()) {
    throw FieldError("expected a material object {\"color\", \"texture\", ...}");
  }
  // Filled separately and moved to the output only at the end, so a bad field leaves the caller's
  // material untouched and omitted fields take the struct's defaults, not the caller's old values.
  Material m;
  for (const auto& [key, value] : j.items()) {
    try {
      if (key == "name") {
        FieldCodec<std::string>::Read(value, m.name, ctx);
      } else if (key == "color") {
        FieldCodec<Vec4>::Read(value, m.color, ctx);
      } else if (key == "texture") {
        FieldCodec<std::string>::Read(value, m.texture, ctx);
      } else if (key == "textureOffset") {
        FieldCodec<Vec2>::Read(value, m.textureOffset, ctx);
      } else if (key == "textureScale") {
        FieldCodec<Vec2>::Read(value, m.textureScale, ctx);
      } else {
        throw FieldError("unknown material field (expected name, color, texture, "
                         "textureOffset or textureScale)");
      }
    } catch (const FieldError& e) {
      // The key is put in front so that the message says which field failed.
      throw FieldError(key + ": " + e.what());
    }
  }
  out = std::move(m);
}

Json FieldCodec<Material>::Write(const Material& m, WriteContext& ctx) {
  Json j = Json::object();
  // An empty name or texture is left out, as Read gives back the same empty default.
  if (!m.name.empty()) j["name"] = m.name;
  j["color"] = FieldCodec<Vec4>::Write(m.color, ctx);
  if (!m.texture.empty()) j["texture"] = m.texture;
  j["textureOffset"] = FieldCodec<Vec2>::Write(m.textureOffset, ctx);
  j["textureScale"] = FieldCodec<Vec2>::Write(m.textureScale, ctx);
  return j;
}

}  // namespace engine
