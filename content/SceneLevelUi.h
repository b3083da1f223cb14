#pragma once
// SceneLevelUi: the level's screen, a GameUI with its three panels on one overlay canvas
// laid out for 1280 x 720, and a fade cover on a canvas above it.
//   start  Play in the middle, the vibration switch at the top right
//   play   level (top left), health bar (top middle), coins with their pop (top right),
//          weapon and booster icons (bottom left), crosshair, hit marker and hint in the
//          middle, the joystick at the bottom centre, the damage vignette over everything
//   end    the result, kills and coins earned; Next after a win, Restart after a loss
// Static texts are localization ids (StringRead); the screen writes the counts itself.

namespace Trevane {
class GameUI;
}

namespace Trevane::Content {

class SceneLevelUi {
public:
    static Trevane::GameUI* Build();
};

}  // namespace Trevane::Content
