/*
 * Reads the drawn frame back from GL, turns it the right way up and writes it as a PNG.
 */
#include "engine/render/Screenshot.h"

#include <cstring>

#include <stb_image_write.h>

#include "engine/core/Screen.h"
#include "engine/render/Gl.h"

namespace engine {

std::vector<uint8_t> ReadFramebuffer(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // Rows come without padding, so each is exactly width * 4 bytes, as the buffer size and the swap
  // below assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; images start at the top.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> line(row);
  // Swaps rows from the outside in; with height 5, 0 and 4, then 1 and 3, while row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = pixels.data() + y * row;
    uint8_t* b = pixels.data() + (height - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  return pixels;
}

bool SaveScreenshot(const std::string& path, std::string& error) {
  const int w = Screen::Width(), h = Screen::Height();
  const std::vector<uint8_t> pixels = ReadFramebuffer(w, h);
  if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
    error = "cannot write the screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace engine
