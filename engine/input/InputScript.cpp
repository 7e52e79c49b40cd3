/*
 * Turns the text of an input script into a list of timed actions, then plays that list back as
 * input events. ParseInputScript checks each line in full, so the player does no validation of its
 * own. Times in a parsed list are finite and do not decrease, which lets Poll walk it with one
 * index and stop at the first action not yet due. Between calls Poll remembers that index, the
 * release a tap still owes and where the pointer last went down.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/NumberText.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// More fingers than any touch screen reports.
constexpr int kMostTouches = 10;

// Refuses infinity and NaN as well as text that is no number. Comparisons with NaN are false, so a
// NaN time would slip past the range and order checks in ParseInputScript.
std::optional<float> FiniteFloat(const std::string& s) {
  const std::optional<float> v = engine::ParseFloat(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// from_chars stops at the first character it cannot use, so ptr must reach the end: "3x" stops
// after the 3 and is refused, as are "2.5" and a number too big for int. It accepts a minus sign,
// hence the separate test for negatives.
std::optional<int> ParseCount(const std::string& s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || ptr != end || v < 0) return std::nullopt;
  return v;
}

// Splits at runs of whitespace, so indentation, tabs and the carriage return of a CRLF line
// disappear, and a blank line gives an empty list. Quotes have no special meaning, so an argument
// cannot contain a space.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

constexpr size_t kLongestEcho = 80;

}  // namespace

// A text of exactly 80 bytes is still shown whole; one of 200 becomes its first 80 followed by
// "... (200 characters)".
std::string EchoOf(std::string_view text) {
  if (text.size() <= kLongestEcho) return std::string(text);
  return std::string(text.substr(0, kLongestEcho)) + "... (" + std::to_string(text.size()) + " characters)";
}

InputScriptParse ParseInputScript(const std::string& text) {
  InputScriptParse result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  float lastTime = 0.0f;
  // Captures by reference, so the message carries the number of the line being read. Actions
  // gathered so far are dropped, so a caller does not get half a script along with an error.
  auto fail = [&](const std::string& why) {
    result.error = InputScriptError{lineNo, "line " + std::to_string(lineNo) + ": " + why};
    result.actions.clear();
    return result;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // A # cuts the line wherever it stands, even inside a word. The line was counted before this,
    // so comments and blank lines do not shift the reported numbers.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    const auto words = Words(raw);
    if (words.empty()) continue;
    ScriptAction a;
    a.line = lineNo;
    const auto time = FiniteFloat(words[0]);
    if (!time || *time < 0.0f) return fail(std::string("'").append(EchoOf(words[0])).append("' is not a time in seconds"));
    // Equal times pass, and such actions keep their script order.
    if (*time < lastTime) return fail("times must not go backwards");
    lastTime = a.time = *time;
    if (words.size() < 2) return fail("an action must follow the time");
    const std::string& action = words[1];
    // The first argument is words[2], which does not exist for a bare action, so each branch tests
    // this count before it reads one.
    const size_t args = words.size() - 2;
    if (action == "press" || action == "tap") {
      a.kind = action == "press" ? ScriptAction::Kind::Press : ScriptAction::Kind::Tap;
      if (args == 2) {
        const auto x = FiniteFloat(words[2]);
        const auto y = FiniteFloat(words[3]);
        if (!x || !y) return fail(action + " takes two numbers: x y");
        a.position = Vector2{*x, *y};
      } else if (args != 0) {
        return fail(action + " takes no arguments or x y");
      }
    } else if (action == "release") {
      a.kind = ScriptAction::Kind::Release;
      if (args != 0) return fail("release takes no arguments");
    } else if (action == "click") {
      a.kind = ScriptAction::Kind::Click;
      if (args != 1) return fail("click takes one object path");
      a.path = words[2];
    } else if (action == "key") {
      a.kind = ScriptAction::Kind::Key;
      if (args != 1) return fail("key takes one key name");
      const auto key = KeyCodeFromName(words[2]);
      if (!key) return fail("unknown key '" + EchoOf(words[2]) + "'");
      a.key = *key;
    } else if (action == "focus") {
      if (args != 1 || (words[2] != "lost" && words[2] != "gained"))
        return fail("focus takes 'lost' or 'gained'");
      a.kind = words[2] == "lost" ? ScriptAction::Kind::FocusLost : ScriptAction::Kind::FocusGained;
    } else if (action == "touches") {
      a.kind = ScriptAction::Kind::Touches;
      // A wrong number of arguments and a malformed count both become nullopt, so a single message
      // covers them.
      const auto n = args == 1 ? ParseCount(words[2]) : std::nullopt;
      if (!n || *n > kMostTouches)
        return fail("touches takes a whole number of fingers from 0 to " + std::to_string(kMostTouches));
      a.touches = *n;
    } else if (action == "accel") {
      a.kind = ScriptAction::Kind::Accel;
      if (args != 3) return fail("accel takes three numbers: x y z");
      const auto x = FiniteFloat(words[2]);
      const auto y = FiniteFloat(words[3]);
      const auto z = FiniteFloat(words[4]);
      if (!x || !y || !z) return fail("accel takes three numbers: x y z");
      a.acceleration = Vector3{*x, *y, *z};
    } else if (action == "quit") {
      a.kind = ScriptAction::Kind::Quit;
      if (args != 0) return fail("quit takes no arguments");
    } else {
      return fail("unknown action '" + EchoOf(action) + "'");
    }
    result.actions.push_back(a);
  }
  return result;
}

ScriptInputSource::ScriptInputSource(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

void ScriptInputSource::Poll(float unscaledTime, std::vector<InputEvent>& out) {
  // The release owed by a tap goes out before anything else in the next call, whatever the time,
  // and clearing the flag lets the loop below continue.
  if (pendingRelease_) {
    InputEvent up;
    up.kind = InputEvent::Kind::PointerUp;
    up.position = releaseAt_;
    out.push_back(up);
    pendingRelease_ = false;
  }
  const Vector2 centre{Screen::Width() * 0.5f, Screen::Height() * 0.5f};
  // Small tolerance: script times are decimal, frame times binary.
  while (next_ < actions_.size() && actions_[next_].time <= unscaledTime + 1e-4f) {
    const ScriptAction& a = actions_[next_];
    // A tap's release must come in a later frame than its press.
    if (pendingRelease_) break;
    // Advancing only after the break above keeps a due action for the next call. With a tap and a
    // press both at 1.0, one call emits the tap's press; the next emits its release and then the
    // second press.
    ++next_;
    InputEvent e;
    switch (a.kind) {
      case ScriptAction::Kind::Press:
        e.kind = InputEvent::Kind::PointerDown;
        e.position = a.position.value_or(centre);
        break;
      case ScriptAction::Kind::Tap:
        e.kind = InputEvent::Kind::PointerDown;
        e.position = a.position.value_or(centre);
        pendingRelease_ = true;
        releaseAt_ = e.position;
        break;
      case ScriptAction::Kind::Release:
        e.kind = InputEvent::Kind::PointerUp;
        // A scripted release has no position of its own, so it happens where the pointer last went
        // down, or at the centre if nothing was pressed yet.
        e.position = last_.value_or(centre);
        break;
      case ScriptAction::Kind::Click:
        e.kind = InputEvent::Kind::Click;
        e.path = a.path;
        break;
      case ScriptAction::Kind::Key:
        e.kind = InputEvent::Kind::KeyDown;
        e.key = a.key;
        // This push sends the key down and the shared push after the switch sends the key up.
        // Input::BeginFrame notes the first in keysDown, which a key up leaves alone, so
        // GetKeyDown still sees the key that frame.
        out.push_back(e);
        // A scripted key is a press and release within the frame: down this frame, not held.
        e.kind = InputEvent::Kind::KeyUp;
        break;
      case ScriptAction::Kind::FocusLost: e.kind = InputEvent::Kind::FocusLost; break;
      case ScriptAction::Kind::FocusGained: e.kind = InputEvent::Kind::FocusGained; break;
      case ScriptAction::Kind::Quit: e.kind = InputEvent::Kind::Quit; break;
      case ScriptAction::Kind::Touches:
        e.kind = InputEvent::Kind::Touches;
        e.touches = a.touches;
        break;
      case ScriptAction::Kind::Accel:
        e.kind = InputEvent::Kind::Acceleration;
        e.acceleration = a.acceleration;
        break;
    }
    if (e.kind == InputEvent::Kind::PointerDown) last_ = e.position;
    out.push_back(e);
  }
}

}  // namespace engine
