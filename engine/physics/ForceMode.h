#pragma once
// How Rigidbody::AddForce reads its vector: Force (mass x distance / s^2, over the
// step), Impulse (mass x distance / s, at once), VelocityChange (distance / s, at once,
// mass ignored), Acceleration (distance / s^2, mass ignored).

namespace Engine {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace Engine
