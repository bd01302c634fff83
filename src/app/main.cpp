/*
 * Turns the command line into options and runs the game in the window or headless, returning that
 * run's result as the exit status. Options that cannot be parsed end with 2, a request for help
 * with 0.
 */
#include <iostream>
#include <stdexcept>

#include "session/Options.h"
#include "session/Session.h"

#ifdef HOLE_HAS_WINDOW
#include "render/window/WindowApp.h"
#endif

int main(int argc, char** argv) {
    session::Options options;
    try {
        options = session::ParseOptions(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::cerr << "hole: " << error.what() << "\nsee hole --help\n";
        return 2;
    }
    if (options.help) {
        std::cout << session::Usage();
        return 0;
    }
#ifdef HOLE_HAS_WINDOW
    if (!options.headless) {
        // With a display the run ends here; without one, control falls through to RunHeadless at
        // the bottom.
        if (render::DisplayAvailable()) return render::RunWindow(options);
        std::cerr << "hole: no display available; running headless\n";
        options.headless = true;
    }
#else
    if (!options.headless) {
        std::cerr << "hole: this build has no window; running headless\n";
        options.headless = true;
    }
#endif
    return session::RunHeadless(options);
}
