#pragma once

#include "session/Options.h"

namespace render {

/// Whether a window can be opened: $DISPLAY or $WAYLAND_DISPLAY is set and SDL's video starts.
bool DisplayAvailable();

/// Runs the game in a window: the same session::Session as headless (so --script, --trace,
/// --seed and --fixed-dt work alike), drawn and fed with live input; with --screenshot it
/// saves the frame at --at and exits. Returns the process's exit status: 0 when done,
/// 2 for a fault in the authored files or the script, 1 for any other error.
int RunWindow(const session::Options& options);

}  // namespace render
