#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// One line of an input script: `<seconds> <action> [arguments]`.
struct ScriptAction {
  enum class Kind { Press, Release, Tap, Click, Key, FocusLost, FocusGained, Quit, Touches, Accel };
  float time = 0.0f;
  Kind kind = Kind::Press;
  std::optional<Vector2> position;  // press and tap; the screen's centre when absent
  std::string path;                 // click
  KeyCode key = KeyCode::None;      // key
  int touches = 0;                  // touches: fingers on the screen from then on
  Vector3 acceleration;             // accel: the device's acceleration from then on, in g
  int line = 0;
};

struct InputScriptError {
  int line = 0;
  std::string message;  // "line 3: unknown action 'jump'"
};

// What a message shows of text from a script: all of a short one; of a long one its start and
// its length, so a huge line cannot flood the log, standard error and the report.
std::string EchoOf(std::string_view text);

// Parses a whole script; on the first bad line returns the error instead.
struct InputScriptParse {
  std::vector<ScriptAction> actions;
  std::optional<InputScriptError> error;
};
InputScriptParse ParseInputScript(const std::string& text);

// Plays a parsed script as input. A tap is a press in one frame and a release in the next.
class ScriptInputSource : public InputSource {
 public:
  explicit ScriptInputSource(std::vector<ScriptAction> actions);
  void Poll(float unscaledTime, std::vector<InputEvent>& out) override;
  bool Finished() const { return next_ >= actions_.size() && !pendingRelease_; }

 private:
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  bool pendingRelease_ = false;
  Vector2 releaseAt_;
  std::optional<Vector2> last_;  // where the pointer last went down
};

}  // namespace engine
