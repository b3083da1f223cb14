#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace Engine {

Camera* Camera::Main() {
    Camera* best = nullptr;
    auto& list = RenderScene::Get().cameras;
    for (size_t i = 0; i < list.size();) {
        Camera* c = list[i].Get();
        if (!c) {  // destroyed without a disable (world torn down): drop the entry
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        if (c->IsActiveAndEnabled() && c->CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
        ++i;
    }
    return best;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    auto& list = RenderScene::Get().cameras;
    for (size_t i = 0; i < list.size();) {
        Camera* c = list[i].Get();
        if (!c) {
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        if (c->IsActiveAndEnabled()) out.push_back(c);
        ++i;
    }
}

void Camera::OnEnable() { RenderScene::Get().cameras.push_back(Ref<Camera>(this)); }

void Camera::OnDisable() { RenderScene::Remove(RenderScene::Get().cameras, this); }

// The floor of 1 keeps Aspect() and the pixel divisions from dividing by zero. Width and height
// fall back to the screen independently.
int Camera::PixelWidth() const { return targetWidth_ > 0 ? targetWidth_ : std::max(1, Screen::Width()); }
int Camera::PixelHeight() const { return targetHeight_ > 0 ? targetHeight_ : std::max(1, Screen::Height()); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

void Camera::SetTargetSize(int width, int height) {
    targetWidth_ = std::max(0, width);
    targetHeight_ = std::max(0, height);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    const Matrix4x4 worldToLocal =
        Matrix4x4::Rotate(Quaternion::Inverse(t.Rotation())) * Matrix4x4::Translate(-t.Position());
    // Our cameras look along +z; GL's view space looks along -z.
    return Matrix4x4::Scale(Vector3{1.0f, 1.0f, -1.0f}) * worldToLocal;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 clip = WorldToProjectionMatrix() * Vector4{world, 1.0f};
    float w = clip.w;  // distance along the forward axis for a perspective camera
    constexpr float kMinW = 1e-6f;
    if (std::fabs(w) < kMinW) w = w < 0.0f ? -kMinW : kMinW;
    return Vector3{(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, clip.w};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return Vector3{v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

namespace {
// Camera-local direction (z = 1) through a viewport point.
Vector3 LocalDirection(const Camera& cam, float vx, float vy) {
    const float tanHalf = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return Vector3{(vx * 2.0f - 1.0f) * tanHalf * cam.Aspect(), (vy * 2.0f - 1.0f) * tanHalf, 1.0f};
}
}  // namespace

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 local = LocalDirection(*this, screen.x / static_cast<float>(PixelWidth()),
                                         screen.y / static_cast<float>(PixelHeight())) *
                          screen.z;
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 local = LocalDirection(*this, viewport.x, viewport.y);
    const Transform& t = GetTransform();
    return Ray(t.Position() + t.Rotation() * (local * nearClipPlane), t.Rotation() * local);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(
        Vector3{screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), 0.0f});
}

}  // namespace Engine
