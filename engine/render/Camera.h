#pragma once
// Camera: perspective view of the scene from its object's transform (+z forward, +y up).
//
// All projection math is pure and works headless: the screen size comes from Screen
// (the window's drawable pixels, or what a test set with Input::SetScreenSize), unless a
// target size is set explicitly (captures render at a multiple of the screen).
// The main camera is the first live camera whose object is tagged "MainCamera".
// Live cameras sit in a list that the renderer and Main() read; entries are Refs, so a
// destroyed camera can never be returned.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public ComponentT<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in increasing depth order
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

    static Camera* Main();
    // Every live camera, in no particular order (dead entries pruned as found).
    static void AllCameras(std::vector<Camera*>& out);

    // Size of the picture this camera projects to, in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Overrides the screen size (0 = follow the screen again).
    void SetTargetSize(int width, int height);

    // World -> camera space in GL convention (looking down -z).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // Pixels with the origin at the bottom left; z = distance in front of the camera along its
    // forward axis (negative behind it). Points behind the camera are projected as they come
    // (mirrored through the centre); a point in the camera's own plane gives far-off but
    // finite coordinates instead of infinities.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Normalised: (0, 0) bottom left, (1, 1) top right; z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // Inverse of WorldToScreenPoint for a given z (distance along forward).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Ray from the near plane through a screen pixel, pointing away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

}  // namespace Engine
