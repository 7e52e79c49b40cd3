/*
 * Lights each slot whose index is below the count; a negative count lights none.
 */
#include "game/level_ui/KeyCounter.h"

namespace Varko::UI {

void KeyCounter::SetKeycount(int count) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]) slots[i]->SetLit(static_cast<long long>(i) < count);
  }
}

}  // namespace Varko::UI
