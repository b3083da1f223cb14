#pragma once
// TemplatesBuildings: the building templates the generator picks from. Each is a flat-roofed
// tower from the street up to the roof, with a low parapet open in the middle of every side,
// window bands and a few roof details, merged into one mesh. Static box colliders cover the
// tower and the parapet segments.
//
// The templates belong to the App (Templates::Create); Register puts them in the Resources
// registry under TemplatePaths::kBuildings.

#include "content/TemplateMeshes.h"

namespace Trevane::Content {

class TemplatesBuildings {
public:
    static void Register(const TemplateMeshes& meshes);
};

}  // namespace Trevane::Content
