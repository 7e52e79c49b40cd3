#include "game/core/GameCore.h"

#include <utility>

// The hub's own moments: its events, the periodic tick, saving and the process-wide helpers. What
// the hub makes and clears (the services, the state components, the debug tools) is composed in
// game/bootstrap/Bootstrap.cpp, so that core/ includes nothing of the game above it.

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "game/core/SaveDB.h"
#include "platform/device/Links.h"

namespace TAK::Main::Core {

engine::Ref<engine::GameObject> GameCore::gmCore_;
engine::Ref<GameCore> GameCore::instance_;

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

void GameCore::Awake() {
  instance_ = this;
  engine::DontDestroyOnLoad(&gameObject());
  _isLoadMainComponents = false;
  _isLoadDebugComponents = false;
  _dependComponents.clear();
  engine::Input::SetMultiTouchEnabled(multiTouchEnabled);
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

}  // namespace TAK::Main::Core
