#pragma once
// PathGlideCamera: flies its object (the level's camera) along a path of waypoints. A
// follow point travels the path at a constant speed; the camera hangs behind and above it
// against the direction of travel and looks at the waypoint ahead (the next building).
// Position and view ease toward their targets, so turns at the buildings sweep smoothly.
// At the last waypoint it lingers for endPause seconds, then starts over from the first.
//
// SetPath copies the path once; every frame after that works in place (no allocation).
// Scaled time: a paused game holds the camera still. Fewer than two waypoints: it stays put.

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"

namespace Trevane::Content {

class PathGlideCamera : public Engine::ComponentT<PathGlideCamera> {
public:
    float speed = 4.5f;       // units per second along the path
    float distance = 10.0f;   // behind the follow point, horizontally
    float height = 7.5f;      // above the follow point
    float response = 1.6f;    // easing rate per second (higher follows tighter)
    float endPause = 2.5f;    // seconds at the last waypoint before starting over

    // Starts at the first waypoint, with the camera placed at once (no ease-in).
    void SetPath(const std::vector<Engine::Vector3>& path);
    // One frame of dt seconds: what LateUpdate does.
    void Advance(float dt);

    Engine::Vector3 FollowPoint() const { return followPoint_; }
    // Index of the waypoint the follow point is heading for (the last one once there).
    int TargetWaypoint() const;
    bool AtEnd() const { return segment_ + 1 >= static_cast<int>(path_.size()); }

protected:
    void LateUpdate() override;

private:
    void MoveAlong(float travel);
    // Where the camera wants to be and what it wants to look at, for the current point.
    void Desired(Engine::Vector3& position, Engine::Vector3& look) const;
    void Apply();

    std::vector<Engine::Vector3> path_;
    int segment_ = 0;     // the follow point lies between path_[segment_] and the next one
    float along_ = 0.0f;  // distance travelled on that segment
    float pauseLeft_ = 0.0f;
    Engine::Vector3 followPoint_;
    Engine::Vector3 heading_ = Engine::Vector3::Forward();  // horizontal travel direction
    Engine::Vector3 position_;
    Engine::Vector3 look_;
};

}  // namespace Trevane::Content
