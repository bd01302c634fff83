#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace session {

/// A checksum of what the player sees of the game: the game's state and phase, the money, the
/// hole's position and every item's (positions to the centimetre, so that two runs that only
/// differ far below what shows agree) and whether it was swallowed. Two runs whose
/// checksums differ have gone different ways; equal ones most likely have not.
std::uint64_t StateChecksum(engine::World& world);

}  // namespace session
