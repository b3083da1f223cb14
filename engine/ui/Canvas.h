#pragma once
// Canvas: the root of a tree of UI elements, drawn as one layer.
//
// ScreenSpaceOverlay: the canvas covers the screen; its RectTransform is driven to the
// screen size divided by the scale factor (a CanvasScaler on the same object, else
// scaleFactor), so anchored children follow every resize. World coordinates of its
// elements are screen pixels. Overlays draw above the 3D scene in sortingOrder (higher on
// top; equal orders in the order they were enabled) and take pointer hits top first.
// WorldSpace: the canvas is a rectangle in the 3D scene (sized by its sizeDelta, placed by
// its Transform), projected through the main camera; with faceCamera it turns to face the
// camera every frame (health bars above enemies). World canvases draw below the overlays,
// farthest first.
//
// Ownership: a behaviour; registers itself with the UISystem while enabled.
#include "engine/core/ComponentT.h"

namespace Engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public ComponentT<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool faceCamera = false;
    float scaleFactor = 1.0f;  // used when there is no CanvasScaler

    // Pixels per UI unit now (overlay); 1 for world canvases.
    float ScaleFactor() const;
    // Only the outermost canvas of a tree draws; nested canvases are part of it.
    bool IsRootCanvas() const;
    RectTransform& GetRectTransform() const;

    // Brings the root rectangle in line with the screen (overlay) or the camera (faceCamera).
    void UpdateRoot();

    // Order in which the canvas was enabled (ties of sortingOrder).
    unsigned EnableSerial() const { return enableSerial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    unsigned enableSerial_ = 0;
};

}  // namespace Engine
