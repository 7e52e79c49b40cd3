/*
 * Runs a level from scene start to the load of the next scene. Start fills the HUD, then opens the
 * level through InitLevel or leaves that to a window. PlayerWin and PlayerLoss report the ending,
 * save, and show a window whose dismissal leads to DelayedReload, which picks the scene from the
 * saved level. The level being played is the saved level + 1, so each step that reads the saved
 * level depends on whether it runs before or after the win raises it.
 */
#include "game/level_ui/LevelPanel.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/WindowLoader.h"
#include "game/core/BaseLoaderComponents.h"
#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "game/core/StringFormat.h"
#include "game/player/IPlayer.h"
#include "game/player/WardrobeShop.h"
#include "game/services/IRateUs.h"
#include "game/services/MUpdateGame.h"
#include "game/world/Building.h"
#include "platform/events/AnalyticsClient.h"

namespace Varko::UI::Panels {

namespace {

constexpr const char* kProgressionFormat = "level{0:D3}";

::Player::IPlayer& Progress() { return *TAK::Game::Player(); }

// Callers widen to long long before they add or multiply, so a result out of range stops at the
// int limit instead of overflowing: INT_MAX + 1LL comes back as INT_MAX.
int Clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// What a booking leaves in the store once it is flushed, so a crash can be checked against it.
void LogBooked(const char* ending) {
  const ::Player::IPlayer& p = Progress();
  engine::Debug::Log(std::string("LevelPanel: booked a ") + ending + ": level " + std::to_string(p.Level()) + ", coins " +
                     std::to_string(p.Currency()) + ", keys " + std::to_string(p.Keys()));
}

}  // namespace

void LevelPanel::Start() {
  if (!TAK::Game::Player()) {
    engine::Debug::LogError("LevelPanel: the player's progress is not loaded; the level stays closed");
    return;
  }
  if (Progress().Keys() < 0) engine::Debug::LogWarning("LevelPanel: the saved keys " + std::to_string(Progress().Keys()) + " are below zero");
  if (countKeys) countKeys->SetKeycount(Progress().Keys());
  // Where rewards drives the same counter, its count of keys toward the next chest replaces the
  // total set above.
  if (rewards) rewards->ShowKeys();
  UpdateCoins(0);
  if (countProgress) countProgress->SetTrackNumber(Clamped(Progress().Level() + 1LL));
  // The update gate is asked first, so a demanded update also keeps the rate-us window away.
  // InitLevel runs here only if neither check took over.
  if (IsHardUpdate()) return;
  if (IsRateUsWindow()) return;
  InitLevel();
}

bool LevelPanel::IsHardUpdate() {
  auto* version = TAK::Main::Core::BaseLoaderComponents::UpdateGame();
  if (!version || !version->IsRaiseVersion()) return false;
  if (windowLoader) windowLoader->ShowHardUpdateWindow();
  // True even without a window loader: the level stays shut whether or not the window could be
  // shown.
  return true;
}

bool LevelPanel::IsRateUsWindow() {
  // A saved level of 0 is a multiple too, so it passes this test.
  if (Progress().Level() % _rateusLevels != 0) return false;
  if (TAK::Main::Core::GameCore::RateUs()->IsRate()) return false;
  if (!windowLoader) return false;
  // The window's callback can come much later, so it holds a Ref and tests it before touching the
  // panel.
  const engine::Ref<LevelPanel> self(this);
  windowLoader->ShowRateUsWindow([self] {
    if (self) self->InitLevel();
  });
  return true;
}

void LevelPanel::SetPlayer(engine::Transform* playerTransform) {
  _playerTransform = playerTransform;
  if (_building) StartTracking();
}

void LevelPanel::SetBuilding(Varko::Environment::Finisher::Building* building) {
  _building = building;
  if (_playerTransform) StartTracking();
}

void LevelPanel::StartTracking() {
  if (countProgress && _building) countProgress->SetTrackObject(_playerTransform.Get(), &_building->transform());
}

void LevelPanel::SetOnGameAllowed(TAK::Action onAllowed) { _onGameAllowed.push_back(std::move(onAllowed)); }

engine::Color LevelPanel::GetFloorColor(int floor) const {
  return _building ? _building->GetFloorColor(floor) : engine::Color::black();
}

void LevelPanel::InitLevel() {
  LvlStart();
  // Taken out first: the list is called once per level.
  const std::vector<TAK::Action> allowed = std::exchange(_onGameAllowed, {});
  // Walking the local list lets a callback call SetOnGameAllowed without disturbing the loop; what
  // it adds goes into the emptied member and is not called in this pass.
  for (const TAK::Action& callback : allowed) {
    if (callback) callback();
  }
}

bool LevelPanel::InnateTutorialRequired() const { return !Progress().TutorialStart(); }

void LevelPanel::CompleteTutorial() { Progress().SetTutorialStart(true); }

void LevelPanel::SetTutorial(const std::string& tip) {
  if (tutorial && !_tipsOver) tutorial->SetTip(tip);
}

void LevelPanel::DismissTutorial() {
  if (rewards) rewards->PlayStarted();  // the climber's presses come here first
  // Dismissing an earlier tip does not complete the tutorial; SetFinalTutorial must have been
  // called first.
  if (_finalInnateTutorial) CompleteTutorial();
  if (tutorial) tutorial->DismissTutorial();
}

void LevelPanel::SetFinalTutorial(bool) { _finalInnateTutorial = true; }

void LevelPanel::HideTutorial() {
  _tipsOver = true;
  // Only the box: the tutorial is completed by answering its final tip, not by the level ending.
  if (tutorial) tutorial->DismissTutorial();
}

void LevelPanel::UpdateCoins(int levelCoins) {
  if (countCoins) countCoins->SetView(Clamped(static_cast<long long>(levelCoins) + Progress().Currency()));
}

void LevelPanel::KeyCollected() {
  Progress().SetKeys(Clamped(Progress().Keys() + 1LL));
  if (countKeys) countKeys->SetKeycount(Progress().Keys());
  if (rewards) rewards->ShowKeys();
}

void LevelPanel::SetScoreMultiplier(int multiplier) { _scoreMultiplier = multiplier; }

// Searches for the building's last floor by identity and returns its place in the list: a match at
// index 2 gives 3. No building, or a floor that is not in the list, gives 0.
int LevelPanel::FloorReached() const {
  if (!_building) return 0;
  const auto& floors = _building->Floors();
  for (size_t i = 0; i < floors.size(); ++i) {
    if (floors[i].Get() == _building->LastFloor()) return static_cast<int>(i) + 1;
  }
  return 0;
}

int LevelPanel::StarsEarned() const {
  const int floorCount = _building ? static_cast<int>(_building->Floors().size()) : 0;
  return LevelWin::StarsFor(FloorReached(), floorCount, _roofReached);
}

void LevelPanel::PlayerWin(int rewardCoin) {
  HideTutorial();
  // Must come before SetLevel, as the reported name is built from the saved level: with 4 saved
  // this reports level005, and after the increment it would report level006.
  LvlComplete();
  ::Player::IPlayer& progress = Progress();
  // 30 coins at a multiplier of 3 book 90.
  const int reward = Clamped(static_cast<long long>(rewardCoin) * _scoreMultiplier);
  progress.SetLevel(Clamped(progress.Level() + 1LL));
  progress.SetCurrency(Clamped(static_cast<long long>(progress.Currency()) + reward));
  LogBooked("win");
  const int stars = StarsEarned();
  ::Player::WardrobeShop::LogReward(ProgressionName(progress.Level() - 1), reward, progress.Currency());
  if (rewards) rewards->RecordWin(engine::SceneManager::GetActiveScene().Name(), FloorReached(), stars);
  if (auto* hub = TAK::Main::Core::GameCore::Instance()) hub->Save(true, false);
  // The win is booked and the save requested by now, so neither depends on the window being there.
  if (!win) return;
  // The window gets the picked coins and the multiplier separately here, and their clamped product
  // as the reward in ShowWindow.
  win->SetResult(rewardCoin, _scoreMultiplier, stars);
  const engine::Ref<LevelPanel> self(this);
  const engine::Vector3 target = countCoins ? countCoins->GetWorldIconPosition() : engine::Vector3{};
  win->ShowWindow(
      reward, target,
      [self] {
        if (!self) return;
        // Has a Ref of its own, because it may run only after the chest window has closed as well.
        auto reload = [self] {
          if (self) self->StartCoroutine(self->DelayedReload(kWinReloadDelay));
        };
        if (!self->rewards || !self->rewards->ChestDue()) return reload();
        // The chest takes the win window's place.
        if (self->win) self->win->gameObject().SetActive(false);
        // The reload is handed on as the chest's continuation, so the next scene waits until the
        // chest is settled.
        self->rewards->ShowChest(reload);
      },
      [self] {
        // Rolls to the balance booked above rather than adding coins to the label, so a repeated
        // call still ends on the same number.
        if (self && self->countCoins) self->countCoins->RollTo(Progress().Currency());
      });
}

void LevelPanel::PlayerLoss() {
  HideTutorial();
  LvlFail();
  LogBooked("loss");
  if (auto* hub = TAK::Main::Core::GameCore::Instance()) hub->Save(true, false);
  if (!lose) return;
  if (countProgress) lose->SetProgress(countProgress->BestRatio());
  const engine::Ref<LevelPanel> self(this);
  // No level or coins are booked on this path, so the reload below finds the saved level
  // unchanged.
  lose->ShowWindow([self] {
    if (self) self->StartCoroutine(self->DelayedReload(kLossReloadDelay));
  });
}

void LevelPanel::LvlStart() {
  platform::AnalyticsClient::NewProgressionEvent(platform::ProgressionStatus::Start, ProgressionName(Progress().Level()));
}

void LevelPanel::LvlComplete() {
  platform::AnalyticsClient::NewProgressionEvent(platform::ProgressionStatus::Complete,
                                                 ProgressionName(Progress().Level()));
}

void LevelPanel::LvlFail() {
  platform::AnalyticsClient::NewProgressionEvent(platform::ProgressionStatus::Fail, ProgressionName(Progress().Level()));
}

engine::Routine LevelPanel::DelayedReload(float delay) {
  co_await engine::WaitForSeconds{delay};
  if (auto* loader = TAK::Main::SceneLoaderManager::SceneLoader::Instance()) {
    // The saved level is read after the wait, when the ending has long been booked: a win loads
    // the scene for the raised level, a loss the scene for the same level again.
    loader->LoadScene(LevelSceneName(Progress().Level(), _activeLevels));
  }
}

std::string LevelPanel::ProgressionName(int savedLevel) {
  // Saved level 0 gives level001, 41 gives level042 and 1233 gives level1234. The sum is taken in
  // long long, so INT_MAX does not overflow.
  return TAK::Common::StringFormat::Format(kProgressionFormat, savedLevel + 1LL);
}

std::string LevelPanel::LevelSceneName(int savedLevel, int activeLevels) {
  // A negative level is only logged; it still goes through SceneNumber like any other.
  if (savedLevel < 0) engine::Debug::LogWarning("LevelPanel: the saved level " + std::to_string(savedLevel) + " is negative");
  return TAK::LevelScenes::SceneName(TAK::LevelScenes::SceneNumber(savedLevel, activeLevels));
}

}  // namespace Varko::UI::Panels
