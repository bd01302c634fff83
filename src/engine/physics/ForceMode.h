#pragma once

namespace engine {

/// How Rigidbody::AddForce reads its vector (dt is the fixed step, m the mass):
/// the velocity changes once by F·dt/m (Force), F·dt (Acceleration), F/m (Impulse) or
/// F (VelocityChange). Force and Acceleration act in the next fixed step; Impulse and
/// VelocityChange change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
