/*
 * Turns the booster into a list index and switches each resolvable attachment on or off by it.
 */
#include "screens/MenuWeapon.h"

namespace Trevane {

void MenuWeapon::Set(BoosterTypes booster) {
    const int chosen = static_cast<int>(booster);
    for (std::size_t i = 0; i < boosters.size(); ++i)
        if (Engine::GameObject* attachment = boosters[i].Get()) attachment->SetActive(static_cast<int>(i) == chosen);
}

}  // namespace Trevane
