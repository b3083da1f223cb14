#pragma once
// UiTextures: the few white pictures the screens are drawn with, made in code so the look
// stays flat and crisp at any size: a disc, a ring, a rounded panel, a crosshair and the
// off-screen marker. White with alpha, so an Image's colour tints them. Each call makes a
// new small texture; callers share it among their images.

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Trevane::Content {

class UiTextures {
public:
    static std::shared_ptr<Engine::Texture2D> Disc(int size = 64);
    // A circle outline, thickness as a fraction of the radius.
    static std::shared_ptr<Engine::Texture2D> Ring(int size = 64, float thickness = 0.18f);
    // A box with rounded corners (radius as a fraction of the half size).
    static std::shared_ptr<Engine::Texture2D> Rounded(int size = 64, float radius = 0.35f);
    // Four short bars around an open centre and a centre dot.
    static std::shared_ptr<Engine::Texture2D> Crosshair(int size = 64);
    // A ring with a dot: where an enemy stands off screen.
    static std::shared_ptr<Engine::Texture2D> Marker(int size = 64);
    // Opaque red at the edges and clear in the middle: the damage vignette (the player sets
    // the image colour to white with the damage as alpha, so the red is in the picture).
    static std::shared_ptr<Engine::Texture2D> Vignette(int size = 64);
};

}  // namespace Trevane::Content
