#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

// Mutes the log's echo (a fuzz run logs millions of warnings) and gives the process a scratch
// folder of its own, used as the resource overlay and the data folder. Call once, from
// LLVMFuzzerInitialize.
void Prepare();

// The scratch folder; "<folder>/<relative>" is rewritten with `bytes` by WriteFile.
const std::string& Scratch();
void WriteFile(const std::string& relative, std::string_view bytes);

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzzing
