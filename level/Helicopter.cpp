/*
 * Adds a small turn to each rotor that is set, every frame, so the angle accumulates in the
 * transforms themselves.
 */
#include "level/Helicopter.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace Trevane {

void Helicopter::Update() {
    // 360 degrees per second over a 0.02 s frame gives 7.2.
    const float degrees = bladesSpeed * Engine::Time::DeltaTime();
    // Post-multiplying turns about the rotor's own axis.
    if (Engine::Transform* main = bladesMain.Get())
        main->SetLocalRotation(main->LocalRotation() * Engine::Quaternion::Euler(0.0f, degrees, 0.0f));
    if (Engine::Transform* tail = bladesSecondary.Get())
        tail->SetLocalRotation(tail->LocalRotation() * Engine::Quaternion::Euler(degrees, 0.0f, 0.0f));
}

}  // namespace Trevane
