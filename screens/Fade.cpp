/*
 * Moves the cover's alpha each frame towards the end chosen by show and derives touch blocking
 * from the result.
 */
#include "screens/Fade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Trevane {

void Fade::Update() {
    Engine::Image* cover = image.Get();
    if (!cover) {
        if (!reportedMissing) Engine::Log::Error("Fade on " + GetGameObject().Name() + ": no image set, nothing fades");
        reportedMissing = true;
        return;
    }
    float s = show ? 1.0f : -1.0f;
    // At time 1 a 0.02 s frame changes alpha by 0.02; the clamp ends the fade at 0 or 1.
    float alpha = Engine::Mathf::Clamp01(cover->color.a + s * time * Engine::Time::DeltaTime());
    cover->color.a = alpha;
    cover->raycastTarget = alpha >= BlockAlpha;
}

}  // namespace Trevane
