#pragma once
// TemplatesPlanks: the bridges between neighbouring roofs. The generator places a plank at
// the previous building's side opening, turned so its forward axis points at the next
// building; the plank runs from its pivot along +z across the gap and rests on both roofs.
// One merged mesh and one static box collider each.

#include "content/TemplateMeshes.h"

namespace Trevane::Content {

class TemplatesPlanks {
public:
    static void Register(const TemplateMeshes& meshes);
};

}  // namespace Trevane::Content
