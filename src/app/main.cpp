#include <iostream>
#include <stdexcept>

#include "app/headless/Options.h"
#include "app/headless/Session.h"

#ifdef HOLE_HAS_WINDOW
#include "render/window/WindowApp.h"
#endif

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseOptions(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::cerr << "hole: " << error.what() << "\n\n" << app::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
#ifdef HOLE_HAS_WINDOW
    if (!options.headless) {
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
    return app::RunHeadless(options);
}
