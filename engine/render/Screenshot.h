#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The window's back buffer as RGBA rows from the top, after the frame was drawn.
std::vector<uint8_t> ReadFramebuffer(int width, int height);
// Writes the drawn frame as a PNG; false and the reason when it cannot.
bool SaveScreenshot(const std::string& path, std::string& error);

}  // namespace engine
