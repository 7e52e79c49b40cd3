/*
 * Turns a press of the submit button into a stored consent, and a clicked link into an opened
 * page. Link clicks pass through _choiceUser: OnClickLink fills it, and the next Update opens the
 * page and empties it.
 */
#include "game/services/GDPRWindow.h"

#include <utility>

#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/services/GlobalSettings.h"
#include "game/services/LinkText.h"
#include "game/services/MGDPR.h"

namespace TAK::GDPR::UI {

namespace {

constexpr int kNoChoice = -1;
constexpr int kPrivacyPolicyLink = 1;

}  // namespace

void GDPRWindow::SetActionOnSubmit(Action onComplete) {
  if (!submitButton) return;
  // Clearing first keeps a window opened twice from running both callbacks; an empty action leaves
  // the button without a listener.
  submitButton->onClick().RemoveAllListeners();
  if (onComplete) submitButton->onClick().AddListener(std::move(onComplete));
}

void GDPRWindow::Open(Action close) {
  SetActionOnSubmit([close = std::move(close)] {
    // Consent is recorded before the close callback, so whatever that callback starts already
    // finds IsApply() true.
    MGDPR::Instance()->Complete();
    if (close) close();
  });
}

void GDPRWindow::OnClickLink(int linkID) {
  if (_choiceUser == kNoChoice) _choiceUser = linkID;
}

void GDPRWindow::Awake() {
  _choiceUser = kNoChoice;
  if (linkText) linkText->OnClickLink.Add(this, &GDPRWindow::OnClickLink);
}

void GDPRWindow::Update() {
  if (_choiceUser != kNoChoice) {
    const Main::Config::GlobalSettings& settings = Main::Config::GlobalSettings::Instance();
    // Any other index is taken for the terms of use.
    Main::Core::GameCore::OpenURL(_choiceUser == kPrivacyPolicyLink ? settings.PrivacyPolicyLink()
                                                                     : settings.TermsOfUseLink());
  }
  _choiceUser = kNoChoice;
}

void GDPRWindow::OnDestroy() {
  if (linkText) linkText->OnClickLink.Remove(this, &GDPRWindow::OnClickLink);
}

}  // namespace TAK::GDPR::UI
