/*
 * Copies the back buffer into tightly packed RGB bytes, turns the rows top-down and encodes them
 * as a PNG. An empty capture is passed along as an empty vector, which the writer reports as an
 * error.
 */
#include "app/window/Screenshot.h"

#include <algorithm>

#include <stb_image_write.h>

#include "app/window/Gl.h"

namespace app {

std::vector<std::uint8_t> Screenshot::CaptureBackBuffer(glm::ivec2 size) {
  const auto w = static_cast<std::size_t>(std::max(size.x, 0));
  const auto h = static_cast<std::size_t>(std::max(size.y, 0));
  std::vector<std::uint8_t> pixels(w * h * 3);
  if (pixels.empty()) return pixels;
  glReadBuffer(GL_BACK);
  // The default alignment of 4 pads rows: at width 5, 15 bytes would become 16 and overrun the
  // buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom-up; images run top-down.
  const std::size_t stride = w * 3;
  // Swaps mirrored rows in place; with h = 5, rows 0/4 and 1/3 trade and row 2 stays.
  for (std::size_t y = 0; y < h / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * stride));
  }
  return pixels;
}

bool Screenshot::WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<std::uint8_t>& rgb,
                          std::string& error) {
  if (size.x <= 0 || size.y <= 0 || rgb.size() != static_cast<std::size_t>(size.x) * size.y * 3) {
    error = "screenshot " + file.string() + ": nothing was drawn to capture";
    return false;
  }
  if (stbi_write_png(file.string().c_str(), size.x, size.y, 3, rgb.data(), size.x * 3) == 0) {
    error = "screenshot " + file.string() + ": cannot be written (does its folder exist?)";
    return false;
  }
  return true;
}

}  // namespace app
