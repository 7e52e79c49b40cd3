/*
 * Gives a fuzzing process its own folder, named after its process id so that parallel runs do not
 * collide, and writes input files there for the engine to read as resources or saved data.
 */
#include "FuzzFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace fuzzing {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

void Prepare() {
  engine::Debug::SetEchoToStderr(false);
  const char* tmp = std::getenv("TMPDIR");
  Folder() = (std::filesystem::path(tmp ? tmp : "/tmp") / ("skyswing-fuzz-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(Folder());
  // Folder()'s static string was made above, before this registration, so it is destroyed only
  // after the handler has run. The error code keeps a failed removal from throwing during exit.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
  });
  engine::Resources::SetOverlayDir(Folder());
  engine::Application::SetPersistentDataPath(Folder());
}

const std::string& Scratch() { return Folder(); }

void WriteFile(const std::string& relative, std::string_view bytes) {
  const std::filesystem::path path = std::filesystem::path(Folder()) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzzing
