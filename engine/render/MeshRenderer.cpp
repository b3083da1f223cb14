/*
 * Computes a renderer's world-space box and keeps the renderer listed in the shared RenderScene
 * between enable and disable.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace Engine {

Bounds MeshRenderer::WorldBounds() const {
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    // Without a mesh the result is a zero-size box at the object's position.
    if (!mesh) return Bounds{m.GetPosition(), Vector3::Zero()};
    const Bounds& local = mesh->GetBounds();
    // Extents of a transformed box: sum of |column| * extent per axis.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    // Absolute values stop rotated axes cancelling out: unit extents turned 45 degrees about y
    // give an x extent of about 1.41.
    const Vector3 e = local.extents;
    Vector3 ext;
    for (int row = 0; row < 3; ++row) {
        ext[row] = std::fabs(m.Get(row, 0)) * e.x + std::fabs(m.Get(row, 1)) * e.y + std::fabs(m.Get(row, 2)) * e.z;
    }
    return Bounds{c, ext};
}

void MeshRenderer::OnEnable() { RenderScene::Get().renderers.push_back(Ref<MeshRenderer>(this)); }
void MeshRenderer::OnDisable() { RenderScene::Remove(RenderScene::Get().renderers, this); }

}  // namespace Engine
