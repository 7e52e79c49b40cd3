/*
 * No flag is kept: the broken state is read back from meshBroken, so without that mesh it stays
 * false.
 */
#include "game/world/BuildingWindow.h"

namespace Varko::Environment::Finisher {

void BuildingWindow::SetBroken(bool broken) {
  if (meshBroken) meshBroken->SetActive(broken);
  if (meshWhole) meshWhole->SetActive(!broken);
}

bool BuildingWindow::IsBroken() const { return meshBroken && meshBroken->ActiveSelf(); }

}  // namespace Varko::Environment::Finisher
