/*
 * Swaps the listeners of the window's two buttons so that one press decides the outcome. Open
 * builds a single handler, gives each button a copy and tells them apart by the `rated` argument.
 */
#include "game/services/RateUsWindow.h"

#include <utility>

#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/services/GlobalSettings.h"
#include "game/services/MRateUs.h"

namespace TAK {

namespace {

void ReplaceListeners(const engine::Ref<engine::Button>& button, Action onComplete) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  if (onComplete) button->onClick().AddListener(std::move(onComplete));
}

}  // namespace

void RateUsWindow::SetActionOnSubmit(Action onComplete) { ReplaceListeners(submitButton, std::move(onComplete)); }

void RateUsWindow::SetActionOnCancel(Action onComplete) { ReplaceListeners(cancelButton, std::move(onComplete)); }

void RateUsWindow::Open(Action close) {
  const engine::Ref<RateUsWindow> self(this);
  auto settle = [self, close = std::move(close)](bool rated) {
    if (!self) return;
    // Both buttons lose their listeners before anything else happens, so a later press of either
    // finds none.
    self->SetActionOnSubmit(nullptr);
    self->SetActionOnCancel(nullptr);
    if (rated) {
      RateUs::MRateUs::Instance()->Complete();
      Main::Core::GameCore::OpenURL(Main::Config::GlobalSettings::Instance().GetStoreURL());
    }
    // Closing comes last, after the rating is recorded and the store page is requested.
    if (close) close();
  };
  SetActionOnSubmit([settle] { settle(true); });
  SetActionOnCancel([settle] { settle(false); });
}

}  // namespace TAK
