#pragma once

#include "engine/core/Ref.h"
#include "game/core/TAKBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// The cheat panel of test builds, one per scene under its UI canvas: restart with a deleted save,
// the jump boost, the time scale, the saving switch and the online indicator.
class Cheater : public TAK::Common::TAKBehaviour {
 public:
  // Authored on the "Cheater" template.
  engine::Ref<engine::Button> showButton;
  engine::Ref<engine::GameObject> elements;
  engine::Ref<engine::Button> resetSaveButton;
  engine::Ref<engine::Button> addCoinsButton;
  engine::Ref<engine::Button> spendCoinsButton;
  engine::Ref<engine::GameObject> localesObject;
  engine::Ref<engine::Button> speedUpButton;
  engine::Ref<engine::Button> speedDownButton;
  engine::Ref<engine::Button> speedNormalButton;
  engine::Ref<engine::Image> onlineImageObject;
  engine::Ref<engine::Button> settingSaveButton;

  bool IsShow() const { return isShow_; }
  bool IsShowLocales() const { return isShowLocales_; }

  // floor(v x 10) / 10 in single precision, within [0.2, 3].
  static float ClampTimeScale(float v);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetData();
  void SetInternetState();
  void SetTextSettingSaveButton();

  void ShowElements();
  void ResetSave();
  void AddCoins();
  void SpendCoins();
  void SetSpeedUp();
  void SetSpeedDown();
  void SetSpeedNormal();
  void SetSettingSave();

 private:
  bool isShow_ = false;
  bool isShowLocales_ = false;
  bool subscribed_ = false;
};
