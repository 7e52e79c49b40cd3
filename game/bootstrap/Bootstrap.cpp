// The composition of the game: what the hub (GameCore) makes on its first frame and on every
// (re)start, and what a restart clears. GameCore is declared in game/core/; its own moments are
// defined there, its making and clearing here, at the top of the game's subsystems, so that every
// other subsystem depends only on those below it (docs/ARCHITECTURE.md gives the order).
//   - once per process: the network client, vibration, the scene loader, the back key, the
//     reminders component and (when the settings ask) the debug tools;
//   - on every (re)start: a new Game, the set of state components (the version gate, the
//     player's progress, wardrobe and best results), created, initialised and started;
//   - on restart: the state components and the registered components cleared, the delayed steps
//     of the scene being left cancelled, the back key's actions dropped.
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/boot/SceneLoader.h"
#include "game/core/BaseLoaderComponents.h"
#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "game/core/StaticVariables.h"
#include "game/debug/CheaterController.h"
#include "game/debug/FPSCounter.h"
#include "game/debug/GameVersionView.h"
#include "game/player/MBestResults.h"
#include "game/player/MPlayer.h"
#include "game/player/MWardrobe.h"
#include "game/services/BackButton.h"
#include "game/services/GlobalSettings.h"
#include "game/services/LocalNotificationsManager.h"
#include "game/services/MGDPR.h"
#include "game/services/MRateUs.h"
#include "game/services/MUpdateGame.h"
#include "game/services/Network.h"
#include "game/services/Vibration.h"
#include "platform/prefs/PreferenceStore.h"

// The framework's state components.
namespace TAK::Main::Core {

std::unique_ptr<::TAK::UpdateGame::MUpdateGame> BaseLoaderComponents::updateGame_;

void BaseLoaderComponents::Create() { updateGame_ = std::make_unique<::TAK::UpdateGame::MUpdateGame>(); }

void BaseLoaderComponents::Init() {
  if (updateGame_) updateGame_->Init();
}

void BaseLoaderComponents::Start() {
  if (updateGame_) updateGame_->Start();
}

void BaseLoaderComponents::PrepareClear() {
  if (updateGame_) updateGame_->PrepareClear();
}

void BaseLoaderComponents::Clear() {
  if (updateGame_) updateGame_->Clear();
}

}  // namespace TAK::Main::Core

// The game's own state components.
namespace TAK {

std::unique_ptr<::Player::MPlayer> Game::_instancePlayer;
std::unique_ptr<::Player::MWardrobe> Game::_instanceWardrobe;
std::unique_ptr<::Player::MBestResults> Game::_instanceBest;

Game::Game() = default;
Game::~Game() = default;

::Player::IPlayer* Game::Player() { return _instancePlayer.get(); }
::Player::IWardrobe* Game::Wardrobe() { return _instanceWardrobe.get(); }
::Player::MBestResults* Game::BestResults() { return _instanceBest.get(); }

void Game::TryColdStart() {}

void Game::Create() {
  BaseLoaderComponents::Create();
  _instancePlayer = std::make_unique<::Player::MPlayer>();
  _instanceWardrobe = std::make_unique<::Player::MWardrobe>();
  _instanceBest = std::make_unique<::Player::MBestResults>();
}

void Game::Init() {
  BaseLoaderComponents::Init();
  if (_instancePlayer) _instancePlayer->Init();
  if (_instanceWardrobe) _instanceWardrobe->Init();
  if (_instanceBest) _instanceBest->Init();
}

void Game::Start() {
  BaseLoaderComponents::Start();
  if (_instancePlayer) _instancePlayer->Start();
  if (_instanceWardrobe) _instanceWardrobe->Start();
  if (_instanceBest) _instanceBest->Start();
}

void Game::PrepareClear() {
  BaseLoaderComponents::PrepareClear();
  if (_instancePlayer) _instancePlayer->PrepareClear();
  if (_instanceWardrobe) _instanceWardrobe->PrepareClear();
  if (_instanceBest) _instanceBest->PrepareClear();
}

void Game::Clear() {
  BaseLoaderComponents::Clear();
  if (_instancePlayer) _instancePlayer->Clear();
  if (_instanceWardrobe) _instanceWardrobe->Clear();
  if (_instanceBest) _instanceBest->Clear();
}

}  // namespace TAK

// The hub's services.
namespace TAK::Main::Core {

using SceneLoaderManager::SceneLoader;

GameCore::GameCore() = default;
GameCore::~GameCore() = default;

::TAK::GDPR::IGDPR* GameCore::GDPR() { return ::TAK::GDPR::MGDPR::Instance(); }

::TAK::RateUs::IRateUs* GameCore::RateUs() { return ::TAK::RateUs::MRateUs::Instance(); }

void GameCore::Start() {
  network_ = std::make_unique<NetworkManager::Network>(*this);
  vibration_ = std::make_unique<Main::Vibration>();
  auto* loader = gameObject().AddComponent<SceneLoader>();
  // It listens to the scene loader, so it comes after it.
  backButton_ = std::make_unique<Main::BackButton>(*this, *loader);
  loader->OnSceneAnimationFinished().Add(this, &GameCore::OnStartGame);
  OnStartGame(StaticVariables::Loader);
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
