/*
 * Collects log messages and draws them in a window that a key or a shake opens and closes. The
 * handler added in OnEnable may run on any thread and touches only queuedLogs. Update empties that
 * queue into logs on the main thread, merging repeats and trimming the list, and OnGUI draws from
 * logs. The list, the filters and the window state stay on the main thread and so need no lock;
 * code added to the handler must not touch them.
 */
#include "game/debug/Console.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/CanvasIdentifier.h"

namespace TAK::Main::DebugTools {

namespace {
// Indexed by the numeric log type, like logTypeFilters and logTypeColors, so the three must keep
// the same order.
constexpr const char* kTypeNames[] = {"Error", "Assert", "Warning", "Log", "Except."};
}

const std::array<engine::Color, 5> Console::logTypeColors = {
    engine::Color(1, 0, 0, 1),  // error
    engine::Color(1, 1, 1, 1),  // assert
    engine::Color(1, 0.92f, 0.016f, 1),  // warning
    engine::Color(1, 1, 1, 1),  // log
    engine::Color(1, 0, 0, 1),  // exception
};

void Console::HandleLogThreaded(const std::string& message, const std::string& stackTrace, engine::LogType type) {
  // The entry gets its own copies of both strings, so it can wait in the queue after the logging
  // call has returned. It starts with a count of 1.
  queuedLogs.Enqueue(Log{1, message, stackTrace, type});
}

void Console::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
  // The list's type follows the size of the UI, which is laid out for the scaler's reference.
  if (auto* canvas = engine::FindObjectOfType<Common::CanvasIdentifier>()) {
    if (auto* scaler = canvas->gameObject().GetComponent<engine::CanvasScaler>()) {
      // With a reference width of 720, a screen 1440 wide turns size 12 into 24; the cast drops
      // any fraction. The result replaces logFontSize, so running this twice would scale twice.
      logFontSize = static_cast<int>(static_cast<float>(engine::Screen::Width()) * static_cast<float>(logFontSize) /
                                     scaler->ReferenceResolution().x);
    }
  }
}

void Console::OnEnable() {
  handler_ = engine::Debug::AddThreadedHandler(
      [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        HandleLogThreaded(message, stackTrace, type);
      });
}

void Console::OnDisable() {
  // Returns only once no call of the handler is running, so the queue outlives every call.
  engine::Debug::RemoveThreadedHandler(handler_);
  handler_ = 0;
}

void Console::Start() {
  if (openOnStart) isVisible = true;
}

void Console::Update() {
  // The queue is emptied even while the window is hidden, so messages from before it opens are in
  // the list. Reusing one variable works because TryDequeue overwrites it on each pass.
  Log log;
  while (queuedLogs.TryDequeue(log)) ProcessLogItem(std::move(log));

  // The key neither checks nor sets lastToggleTime, so the wait between shakes does not hold it
  // back.
  if (engine::Input::GetKeyDown(toggleKey)) isVisible = !isVisible;

  const float now = engine::Time::RealtimeSinceStartup();
  // The limit is compared with the squared length, so 3 means a length of about 1.73. The wait
  // keeps one shake that lasts several frames from flipping the window back and forth. If a touch
  // is required, it takes at least three fingers.
  if (shakeToOpen && engine::Input::Acceleration().SqrMagnitude() > shakeAcceleration &&
      now - lastToggleTime >= toggleThresholdSeconds && (!shakeRequiresTouch || engine::Input::TouchCount() > 2)) {
    lastToggleTime = now;
    isVisible = !isVisible;
  }
}

void Console::ProcessLogItem(Log log) {
  // Only the newest entry is compared: A, A, B, A gives three entries with counts 2, 1 and 1. A
  // merge does not lengthen the list, so it needs no trimming.
  if (!logs.empty() && logs.back().Equals(log)) {
    log.count = logs.back().count + 1;
    logs.back() = std::move(log);
    return;
  }
  logs.push_back(std::move(log));
  TrimExcessLogs();
}

void Console::TrimExcessLogs() {
  if (!restrictLogCount) return;
  // The difference is signed, so a list below the limit gives a negative surplus and is left
  // alone. With 1003 entries and a limit of 1000, the three oldest go.
  const auto surplus = static_cast<std::ptrdiff_t>(logs.size()) - maxLogCount;
  if (surplus > 0) logs.erase(logs.begin(), logs.begin() + surplus);
}

void Console::OnGUI() {
  if (!isVisible) return;
  // Pixels are divided by the scale before the margins come off: 1080 pixels at scale 2 give 540 -
  // 40 = 500 units.
  const float width = static_cast<float>(engine::Screen::Width()) / scaleFactor - 2 * margin;
  const float height = static_cast<float>(engine::Screen::Height()) / scaleFactor - 2 * margin;
  engine::Rect window{windowX, windowY, width, height};
  engine::GUI::Window(windowTitle, window, [this] {
    DrawLogList();
    DrawToolbar();
  }, scaleFactor);
  // Only the position is carried over to the next draw; the size is worked out anew and so follows
  // the screen.
  windowX = window.x;
  windowY = window.y;
}

void Console::DrawLogList() {
  engine::GUIStyle style;
  style.fontSize = logFontSize;
  // Leave a row at the bottom for the toolbar.
  const float listHeight = static_cast<float>(engine::Screen::Height()) / scaleFactor - 2 * margin - 130.0f;
  engine::GUI::ScrollView("console.list", scrollPosition, listHeight, true, [&] {
    for (const Log& log : logs) {
      const auto type = static_cast<std::size_t>(log.type);
      // The range check comes first, as it guards the reads of both the filter and the colour.
      if (type >= logTypeFilters.size() || !logTypeFilters[type]) continue;
      style.textColor = logTypeColors[type];
      const std::string message = log.GetTruncatedMessage();
      const std::string trace = log.GetTruncatedStackTrace();
      // An entry merged from three repeats is drawn three times when expanded, or once with a 3 in
      // a box when collapsed.
      const int rows = isCollapsed ? 1 : log.count;
      for (int i = 0; i < rows; ++i) {
        engine::GUI::Text(message, style);
        if (!trace.empty()) engine::GUI::Text(trace, style);
      }
      if (isCollapsed) {
        engine::GUIStyle box = style;
        box.textColor = engine::Color::white();
        engine::GUI::SameLine(60.0f);
        engine::GUI::Box(std::to_string(log.count), box);
      }
    }
  });
}

// Runs after DrawLogList, so Clear empties the list when nothing is walking it any more. Each
// toggle is given the present state and returns the new one, which must be stored or the tap is
// lost.
void Console::DrawToolbar() {
  // Two rows, so the toolbar fits a portrait screen.
  if (engine::GUI::Button(clearLabel.text, clearLabel.tooltip)) logs.clear();
  engine::GUI::SameLine();
  engine::GUI::Space(margin);
  engine::GUI::SameLine();
  isCollapsed = engine::GUI::Toggle(isCollapsed, collapseLabel.text, collapseLabel.tooltip);
  for (std::size_t i = 0; i < logTypeFilters.size(); ++i) {
    if (i > 0) engine::GUI::SameLine();
    logTypeFilters[i] = engine::GUI::Toggle(logTypeFilters[i], kTypeNames[i]);
  }
}

}  // namespace TAK::Main::DebugTools
