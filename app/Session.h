#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/FrameTrace.h"
#include "app/Options.h"
#include "engine/input/InputScript.h"

namespace app {

// What a run of the game needs whatever runs its frames: data folder, log, resources, seed,
// content, input script, the first scene; and how and why it ended, for the exit code and report.
class Session {
 public:
  enum class Exit { None, Quit, Time, Error };

  // Sets everything up; on failure returns the message (a bad input script line, a missing file).
  std::optional<std::string> Start(const Options& options);
  // Why the run must end now, if it must (checked once per frame, before the frame).
  Exit Check();
  // Writes the report (when asked for) and closes the log; returns the process status.
  int Finish(Exit exit);
  // The input the session plays, if any: the script, the bot, or both (the window runner merges
  // it with its own devices).
  engine::InputSource* GameInput() const { return input_.get(); }
  // After each frame: its line of the trace, when one is asked for.
  void TraceFrame() { trace_.Write(); }
  // The bot, when it plays.
  const Autoplay* Bot() const { return autoplay_.get(); }

 private:
  Options options_;
  std::unique_ptr<engine::ScriptInputSource> script_;
  std::unique_ptr<Autoplay> autoplay_;
  std::unique_ptr<engine::InputSource> input_;
  FrameTrace trace_;
};

// Writes `text` to `path` through a temporary file and a rename, so no reader sees half of it.
bool WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace app
