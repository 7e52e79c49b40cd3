#include "game/core/GameCore.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "game/boot/SceneLoader.h"
#include "game/core/Game.h"
#include "game/core/SaveDB.h"
#include "game/core/StaticVariables.h"
#include "game/debug/CheaterController.h"
#include "game/debug/FPSCounter.h"
#include "game/debug/GameVersionView.h"
#include "game/services/BackButton.h"
#include "game/services/GlobalSettings.h"
#include "game/services/LocalNotificationsManager.h"
#include "game/services/MGDPR.h"
#include "game/services/MRateUs.h"
#include "game/services/Network.h"
#include "game/services/Vibration.h"
#include "platform/device/Links.h"
#include "platform/prefs/PreferenceStore.h"

namespace TAK::Main::Core {

using SceneLoaderManager::SceneLoader;

engine::Ref<engine::GameObject> GameCore::gmCore_;
engine::Ref<GameCore> GameCore::instance_;

GameCore::GameCore() = default;
GameCore::~GameCore() = default;

void GameCore::Create() {
  if (gmCore_) return;
  gmCore_ = engine::Instantiate(engine::Resources::LoadTemplate(kTemplatePath));
}

void GameCore::Log(std::string_view log) { engine::Debug::Log(log); }

void GameCore::OpenURL(const std::string& url) { platform::Links::Open(url); }

void GameCore::ExitGame() {
  if (GameCore* hub = Instance()) hub->OnFocusLost.Raise();
  engine::Application::Quit();
}

::TAK::GDPR::IGDPR* GameCore::GDPR() { return ::TAK::GDPR::MGDPR::Instance(); }

::TAK::RateUs::IRateUs* GameCore::RateUs() { return ::TAK::RateUs::MRateUs::Instance(); }

void GameCore::Awake() {
  instance_ = this;
  engine::DontDestroyOnLoad(&gameObject());
  _isLoadMainComponents = false;
  _isLoadDebugComponents = false;
  _dependComponents.clear();
  engine::Input::SetMultiTouchEnabled(multiTouchEnabled);
}

void GameCore::Start() {
  network_ = std::make_unique<NetworkManager::Network>(*this);
  vibration_ = std::make_unique<Main::Vibration>();
  auto* loader = gameObject().AddComponent<SceneLoader>();
  // It listens to the scene loader, so it comes after it.
  backButton_ = std::make_unique<Main::BackButton>(*this, *loader);
  loader->OnSceneAnimationFinished().Add(this, &GameCore::OnStartGame);
  OnStartGame(StaticVariables::Loader);
}

void GameCore::Update() { OnUpdate.Raise(); }

void GameCore::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    Log("OnFocusRecieve");
    OnFocusRecieve.Raise();
  } else {
    Log("OnFocusLost");
    OnFocusLost.Raise();
  }
}

void GameCore::OnDestroy() {
  if (SceneLoaderManager::ISceneLoader* loader = SceneLoader::Instance()) {
    loader->OnSceneAnimationFinished().Remove(this, &GameCore::OnStartGame);
  }
}

void GameCore::OnStartGame(const std::string& sceneName) {
  if (sceneName != StaticVariables::Loader) return;
  _game = std::make_unique<Game>();
  _game->TryColdStart();
  OnStart.Raise();
}

void GameCore::LoadMainComponents() {
  if (_isLoadMainComponents) return;
  _isLoadMainComponents = true;
  if (network_) network_->SendRequest();
}

void GameCore::LoadComponents() {
  // A tick left from a start without restart would otherwise run on beside the new one.
  StopCoroutine(tick_);
  tick_ = StartCoroutine(TryEachTime(customTimeUpdate));
  if (_game) {
    _game->Create();
    _game->Init();
    _game->Start();
  } else {
    engine::Debug::LogWarning("GameCore: LoadComponents before the game has started; no state components made");
  }
  if (!localNotificationsManager_) {
    localNotificationsManager_ = gameObject().AddComponent<LocalNotifications::LocalNotificationsManager>();
  }
  LoadDebugComponents();
}

void GameCore::LoadDebugComponents() {
  const bool enabled = debugToolsForced_ || Config::GlobalSettings::Instance().Config().DebugComponentsEnabled();
  if (_isLoadDebugComponents || !enabled) return;
  _isLoadDebugComponents = true;
  gameObject().AddComponent<DebugTools::FPSCounter>();
  gameObject().AddComponent<DebugTools::GameVersionView>();
  gameObject().AddComponent<DebugTools::CheaterController>()->CreatePanel();
  if (const engine::Template console = engine::Resources::LoadTemplate(kConsoleTemplatePath)) engine::Instantiate(console);
}

engine::Routine GameCore::TryEachTime(float time) {
  for (;;) {
    OnUpdateEachTime.Raise(time);
    co_await engine::WaitForSeconds{time};
  }
}

void GameCore::Register(std::shared_ptr<Save::IDependent> component) {
  if (component) _dependComponents.push_back(std::move(component));
}

int GameCore::GetRandomValue(int right) { return engine::Random::Range(0, right); }
int GameCore::GetRandomValue(int left, int right) { return engine::Random::Range(left, right); }
int GameCore::GetRandomValueInRange(int left, int right) { return engine::Random::Range(left, right + 1); }

void GameCore::Save(bool writeToDB, bool isAutoSave) {
  if (isAutoSave) return;
  OnSave.Raise();
  if (writeToDB) Save::SaveDB::WriteToDB();
}

void GameCore::RestartGame(bool resetSave) {
  // A transition under way would ignore the boot scene's load after the components are gone.
  if (auto* loader = dynamic_cast<SceneLoader*>(SceneLoader::Instance()); loader && !loader->LoadingSceneName().empty()) {
    engine::Debug::LogWarning("GameCore: restart refused while the scene \"" + loader->LoadingSceneName() + "\" is loading");
    return;
  }
  StopCoroutine(tick_);
  tick_ = {};
  // The scene being left is cleared too: a delayed step of its components (the boot loader's
  // level request) would otherwise run during the restart's transition.
  for (Common::TAKBehaviour* component : engine::FindObjectsOfType<Common::TAKBehaviour>()) {
    if (component->gameObject().GetScene() != &engine::Runtime::PersistentScene()) component->CancelDelayedCalls();
  }
  if (_game) {
    _game->PrepareClear();
    _game->Clear();
  }
  if (backButton_) backButton_->EscapeActions.clear();
  // The list may be changed by the components' own clearing; work on what was registered.
  const auto registered = std::move(_dependComponents);
  _dependComponents.clear();
  for (const auto& component : registered) component->PrepareClear();
  for (const auto& component : registered) component->Clear();
  if (resetSave) {
    platform::PreferenceStore& store = platform::PreferenceStore::Shared();
    store.DeleteAll();
    store.Flush();
  }
  if (SceneLoaderManager::ISceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(StaticVariables::Loader);
}

}  // namespace TAK::Main::Core
