#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IDependent.h"
#include "game/core/TAKBehaviour.h"

namespace engine {
class GameObject;
}

namespace TAK {
class Game;
}
namespace TAK::GDPR {
class IGDPR;
}
namespace TAK::RateUs {
class IRateUs;
}
namespace TAK::Main {
class BackButton;
class Vibration;
}
namespace TAK::Main::NetworkManager {
class Network;
}
namespace TAK::Main::LocalNotifications {
class LocalNotificationsManager;
}

namespace TAK::Main::Core {

// The application's hub: one object made from the "GameCore" template, kept across scene loads.
// It turns the engine's frame, focus and timer moments into events, owns the long-lived services
// and starts and restarts the game's set of state components.
// Its own moments are defined in GameCore.cpp; what it makes and clears (the services, the state
// components, the debug tools, the restart) in game/bootstrap/Bootstrap.cpp, the composition, so
// that core/ needs nothing of the subsystems above it.
class GameCore : public Common::TAKBehaviour {
 public:
  static constexpr const char* kTemplatePath = "GameCore";
  static constexpr const char* kConsoleTemplatePath = "TAK/Console";

  // Testers' switch: the debug tools are made whatever the settings asset says.
  static void SetDebugToolsForced(bool forced) { debugToolsForced_ = forced; }
  // The hub's frames come before every scene component's (EditorLoader shares the order), so a
  // level started on its own finds the state components on its first frame.
  static constexpr int kExecutionOrder = -1000;

  GameCore();
  ~GameCore() override;

  // Authored on the hub's template.
  bool multiTouchEnabled = false;
  float customTimeUpdate = 1.0f;  // seconds between two periodic ticks; should be positive

  engine::Event<> OnStart;                  // once per (re)start, after a new Game exists
  engine::Event<> OnUpdate;                 // every frame
  engine::Event<float> OnUpdateEachTime;    // the periodic tick, with its period
  engine::Event<> OnSave;                   // every state component writes its record
  engine::Event<> OnFocusLost;              // focus lost, or ExitGame quitting
  engine::Event<> OnFocusRecieve;           // focus regained

  // Makes the hub from its template unless one exists; the hub is awake when this returns.
  static void Create();
  // The hub, or nullptr before the first Create.
  static GameCore* Instance() { return instance_.Get(); }

  static void Log(std::string_view log);
  static void OpenURL(const std::string& url);
  // Raises OnFocusLost on the hub (if there is one), so focus-loss work is done, then quits.
  static void ExitGame();
  // The consent and rate-us components, made and loaded on first access.
  static ::TAK::GDPR::IGDPR* GDPR();
  static ::TAK::RateUs::IRateUs* RateUs();

  // The services made on the hub's first frame, for the whole process; nullptr before it.
  ::TAK::Main::NetworkManager::Network* Network() const { return network_.get(); }
  ::TAK::Main::Vibration* Vibration() const { return vibration_.get(); }
  ::TAK::Main::BackButton* BackButton() const { return backButton_.get(); }

  // Once per process: sends the one server request (whose answer is not waited for).
  void LoadMainComponents();

  // Runs on every (re)start: the periodic tick (its first raise inside this call), then the
  // game's state components are created, initialised and started; the reminders component is
  // added once per process, then the debug tools when the settings ask for them.
  void LoadComponents();
  // The component is cleared by the next restart.
  void Register(std::shared_ptr<Save::IDependent> component);

  // From the engine's global random generator: [0, right), [left, right), [left, right].
  int GetRandomValue(int right);
  int GetRandomValue(int left, int right);
  int GetRandomValueInRange(int left, int right);

  // Every state component writes its record; with writeToDB the store is then flushed. An
  // automatic save is ignored.
  void Save(bool writeToDB, bool isAutoSave);
  // Drops the state components (deleting every stored record with resetSave), empties the back
  // key's actions and goes back to the boot scene, whose loader starts the game again. The
  // services stay, with the server's record.
  void RestartGame(bool resetSave);

  int ExecutionOrder() const override { return kExecutionOrder; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 private:
  static inline bool debugToolsForced_ = false;
  engine::Routine TryEachTime(float time);
  void OnStartGame(const std::string& sceneName);
  // Once per process, when the settings switch the debug tools on.
  void LoadDebugComponents();

  static engine::Ref<engine::GameObject> gmCore_;
  static engine::Ref<GameCore> instance_;

  bool _isLoadMainComponents = false;
  bool _isLoadDebugComponents = false;
  std::vector<std::shared_ptr<Save::IDependent>> _dependComponents;
  engine::Coroutine tick_;
  std::unique_ptr<Game> _game;
  engine::Ref<::TAK::Main::LocalNotifications::LocalNotificationsManager> localNotificationsManager_;
  std::unique_ptr<::TAK::Main::Vibration> vibration_;
  std::unique_ptr<::TAK::Main::BackButton> backButton_;
  std::unique_ptr<::TAK::Main::NetworkManager::Network> network_;
};

}  // namespace TAK::Main::Core
