#pragma once
// TemplatesEffects: the effect templates of the resource folder "Effects", each an Effect
// (removed after its destroyTime) with a particle system that plays once it is spawned.
//   CoinsDropEffect  gold coins bursting out of a fallen enemy
//   FireEffect       flames on the hit body part for the burn (2 s)
//   IceEffect        a puff of frost
//   DirtEffect       clods of mud falling off
//   AcidEffect       green bubbles for the acid burn (3.5 s)
//   MuzzleEffect     the flash at a weapon's muzzle
//   ImpactEffect     sparks where a shot lands
// Registered before the catalogue's start-up hook reads the folder.

#include <string_view>

namespace Trevane::Content {

class TemplatesEffects {
public:
    static constexpr std::string_view kMuzzle = "MuzzleEffect";
    static constexpr std::string_view kImpact = "ImpactEffect";

    static void Register();
};

}  // namespace Trevane::Content
