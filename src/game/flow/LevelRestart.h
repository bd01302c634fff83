#pragma once

namespace GameAssets::Scripts {

/// Loads the current level again from any phase (the pause menu's Restart Level), leaving
/// the game as the level loop leaves it for a fresh load of that level: the level's objects
/// are destroyed at once, so nothing of theirs runs later; no countdown runs; the phase is PourEnded
/// with no time left; the items parked for the pour leave the collected count, as if thrown;
/// then the level sequence loads the level and settles in MainMenu. Called between frames.
/// While start-up runs or a level is already loading it does nothing: that load gives a
/// fresh level.
void RestartLevel();

}  // namespace GameAssets::Scripts
