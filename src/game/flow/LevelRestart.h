#pragma once

namespace GameAssets::Scripts {

/// Loads the level being played again from any phase (the pause menu's Restart Level), also
/// once it was won (the win moved the level sequence on; it is set back to this level), as
/// LoadLevelAfresh does.
void RestartLevel();

/// Loads the level the sequence stands at, leaving the game as the level loop leaves it for a
/// fresh load of that level: the level's objects are destroyed at once, so nothing of theirs
/// runs later; no countdown runs; the phase is PourEnded with no time left; the items parked
/// for the pour leave the collected count, as if thrown; then the level sequence loads the
/// level and settles in MainMenu. Called between frames (New game, once the progress is back
/// at its start). While start-up runs or a level is already loading it does nothing: that
/// load gives a fresh level.
void LoadLevelAfresh();

}  // namespace GameAssets::Scripts
