// Reads the frame just drawn (before it is shown) and writes it as a PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace app {

class Screenshot {
 public:
  // RGB rows, top row first.
  [[nodiscard]] static std::vector<std::uint8_t> CaptureBackBuffer(glm::ivec2 size);
  // False, with `error` naming the file, when it cannot be written.
  [[nodiscard]] static bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
                                     const std::vector<std::uint8_t>& rgb, std::string& error);
};

}  // namespace app
