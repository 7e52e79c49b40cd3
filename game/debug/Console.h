#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"
#include "game/debug/ConcurrentQueue.h"
#include "game/debug/Log.h"

namespace TAK::Main::DebugTools {

// The in-game log window of test builds. Messages are captured on whatever thread logs them and
// only queued there; the main thread moves them into the list and draws it.
class Console : public engine::Behaviour {
 public:
  struct Label {
    const char* text;
    const char* tooltip;
  };

  engine::KeyCode toggleKey = engine::KeyCode::BackQuote;
  bool openOnStart = false;
  bool shakeToOpen = true;
  bool shakeRequiresTouch = false;
  float shakeAcceleration = 3.0f;  // squared length of the acceleration that counts as a shake
  float toggleThresholdSeconds = 0.5f;
  float lastToggleTime = 0.0f;
  bool restrictLogCount = false;
  int maxLogCount = 1000;
  int logFontSize = 12;
  float scaleFactor = 1.0f;

  static constexpr Label clearLabel{"Clear", "Clear the contents of the console."};
  static constexpr Label collapseLabel{"Collapse", "Hide repeated messages."};
  static constexpr int margin = 20;
  static constexpr const char* windowTitle = "Console";
  static const std::array<engine::Color, 5> logTypeColors;  // by log type

  bool isCollapsed = false;
  bool isVisible = false;
  std::vector<Log> logs;
  ConcurrentQueue<Log> queuedLogs;
  engine::Vector2 scrollPosition;
  engine::Rect titleBarRect{0, 0, 10000, 20};
  float windowX = margin;
  float windowY = margin;
  std::array<bool, 5> logTypeFilters{true, true, true, true, true};

  // Any thread: only queues the message.
  void HandleLogThreaded(const std::string& message, const std::string& stackTrace, engine::LogType type);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDisable() override;

 private:
  void ProcessLogItem(Log log);
  void TrimExcessLogs();
  void DrawLogList();
  void DrawToolbar();

  int handler_ = 0;  // the threaded log handler while subscribed
};

}  // namespace TAK::Main::DebugTools
