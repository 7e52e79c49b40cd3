/*
 * Drives start-up as a small state machine polled by Update. The hub's start event plays the logo,
 * and the logo's end enters the consent state. From there each state finishes through EndState,
 * which moves stateLoader on and lets the next poll run it. Two flags gate the poll, one for work
 * under way and one for a state that has ended. After the last state a delayed call opens either
 * the level or the update window.
 */
#include "game/boot/Loader.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/WindowLoader.h"
#include "game/core/AnimStopAction.h"
#include "game/core/BaseLoaderComponents.h"
#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "game/core/LevelScenes.h"
#include "game/player/IPlayer.h"
#include "game/services/BackButton.h"
#include "game/services/IGDPR.h"
#include "game/services/MUpdateGame.h"
#include "platform/events/AttributionTracker.h"
#include "platform/startup/AnalyticsStartup.h"
#include "platform/startup/AttributionStartup.h"
#include "platform/startup/SocialSdkStartup.h"

namespace TAK::Loader {

using Main::Core::GameCore;

namespace {

constexpr const char* kLogoState = "LogoVunaShow";
constexpr const char* kInstallEvent = "App_install";
constexpr const char* kLaunchEvent = "App_launched";

void InstantiateIfPresent(const char* templatePath) {
  if (const engine::Template t = engine::Resources::LoadTemplate(templatePath)) engine::Instantiate(t);
}

}  // namespace

StateLoader Loader::GetNextState(StateLoader state) {
  switch (state) {
    case StateLoader::GDPR: return StateLoader::ObtainServerData;
    case StateLoader::ObtainServerData: return StateLoader::Migrations;
    case StateLoader::Migrations: return StateLoader::LoadDataComponents;
    case StateLoader::LoadDataComponents: return StateLoader::Completed;
    // Completed stays as it is. Preload would land here too, but OnLogoEnd sets GDPR itself before
    // the first EndState.
    default: return StateLoader::Completed;
  }
}

int Loader::LevelSceneNumber(int level, int activeLevels) {
  if (level < 0) {
    // Only a warning: the negative count goes on to SceneNumber unchanged.
    engine::Debug::LogWarning("Loader: the stored level " + std::to_string(level) +
                              " is negative; its scene is counted on from the last one");
  }
  return LevelScenes::SceneNumber(level, activeLevels);
}

void Loader::Awake() {
  GameCore::Create();
  if (GameCore* hub = GameCore::Instance()) hub->OnStart.Add(this, &Loader::OnAfterStart);
}

void Loader::OnDestroy() {
  if (GameCore* hub = GameCore::Instance()) hub->OnStart.Remove(this, &Loader::OnAfterStart);
  if (animStopAction) {
    animStopAction->OnAnimAction1.Remove(this, &Loader::OnFirstAction);
    animStopAction->OnAnimComplete.Remove(this, &Loader::OnLogoEnd);
  }
}

void Loader::OnAfterStart() {
  if (GameCore* hub = GameCore::Instance()) hub->OnStart.Remove(this, &Loader::OnAfterStart);
  InstantiateIfPresent(platform::AttributionStartup::kTemplatePath);
  if (animStopAction) {
    animStopAction->OnAnimAction1.Add(this, &Loader::OnFirstAction);
    animStopAction->OnAnimComplete.Add(this, &Loader::OnLogoEnd);
  }
  // Played after both handlers are on, so no event of the logo can come before them.
  if (animatorLoader) animatorLoader->Play(kLogoState);
}

void Loader::OnFirstAction() {
  if (animStopAction) animStopAction->OnAnimAction1.Remove(this, &Loader::OnFirstAction);
}

void Loader::OnLogoEnd() {
  if (animStopAction) animStopAction->OnAnimComplete.Remove(this, &Loader::OnLogoEnd);
  stateLoader = StateLoader::GDPR;
  HandleGDPR();
}

void Loader::HandleGDPR() {
  // Closes the poll first: the consent window may stay open for many frames, and Update must not
  // run a state until HandleGDPREnd.
  IsExecuteStateLoader = true;
  IsEndStateLoader = false;
  GDPR::IGDPR* gdpr = GameCore::GDPR();
  if (gdpr->IsFirstLauched()) {
    platform::AttributionTracker::TrackEvent(kInstallEvent);
    gdpr->TryFirstLauched();
  }
  if (!gdpr->IsApply() && windowLoader) {
    // The window may call back after this loader is gone, so the callback holds a Ref and then
    // does nothing.
    engine::Ref<Loader> self(this);
    windowLoader->ShowGDPRWindow([self] {
      if (self) self->HandleGDPREnd();
    });
    return;
  }
  HandleGDPREnd();
}

void Loader::HandleGDPREnd() { EndState(); }
void Loader::HandleObtainServerDataEnd() { EndState(); }
void Loader::HandleMigrationsEnd() { EndState(); }
void Loader::HandleLoadDataComponentsEnd() { EndState(); }

// Opens the gate and stores the state to run next: ending GDPR leaves ObtainServerData, which the
// next poll picks up.
void Loader::EndState() {
  IsExecuteStateLoader = false;
  IsEndStateLoader = true;
  stateLoader = GetNextState(stateLoader);
}

void Loader::Update() {
  // Idle in three cases: before the logo ends both flags are false, while consent waits the first
  // is true, and after the ready step both are false again.
  if (IsExecuteStateLoader || !IsEndStateLoader) return;
  GameCore* hub = GameCore::Instance();
  switch (stateLoader) {
    case StateLoader::ObtainServerData:
      if (hub) hub->LoadMainComponents();
      HandleObtainServerDataEnd();
      break;
    case StateLoader::Migrations:
      HandleMigrationsEnd();
      break;
    case StateLoader::LoadDataComponents:
      IsExecuteStateLoader = true;
      IsEndStateLoader = false;
      if (hub) hub->LoadComponents();
      HandleLoadDataComponentsEnd();
      break;
    case StateLoader::Completed:
      TryLoaderReady();
      break;
    case StateLoader::Preload:
    case StateLoader::GDPR:
      break;
  }
}

void Loader::TryLoaderReady() {
  IsExecuteStateLoader = false;
  // stateLoader stays Completed, so without clearing this flag Update would come back every frame,
  // start the services again and request the level again.
  IsEndStateLoader = false;
  GameCore::Log("Loader is ready!");
  InstantiateIfPresent(platform::SocialSdkStartup::kTemplatePath);
  InstantiateIfPresent(platform::AnalyticsStartup::kTemplatePath);
  platform::AttributionTracker::TrackEvent(kLaunchEvent);
  DoAfterDelay(kLevelRequestDelay, [this] { OpenFirstLevel(); });
}

void Loader::OpenFirstLevel() {
  const UpdateGame::MUpdateGame* updateGame = Main::Core::BaseLoaderComponents::UpdateGame();
  if (updateGame && updateGame->IsRaiseVersion()) {
    if (windowLoader) windowLoader->ShowHardUpdateWindow();
    return;
  }
  GameCore* hub = GameCore::Instance();
  // The exit action is added only here, so this loader gives the back button no way out during the
  // start-up states or under the forced-update window.
  if (hub && hub->BackButton()) hub->BackButton()->EscapeActions.push_back(&GameCore::ExitGame);
  const ::Player::IPlayer* player = Game::Player();
  // Without a player the count of levels won is taken as 0.
  const int number = LevelSceneNumber(player ? player->Level() : 0, _activeLevels);
  if (Main::SceneLoaderManager::ISceneLoader* loader = Main::SceneLoaderManager::SceneLoader::Instance()) {
    loader->LoadScene(LevelScenes::SceneName(number));
  }
}

}  // namespace TAK::Loader
