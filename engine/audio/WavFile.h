#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file; false with the reason in `error`.
bool WriteWavFile(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);

}  // namespace engine
