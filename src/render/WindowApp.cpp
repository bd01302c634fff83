/*
 * Runs the game in a window and turns failures into exit codes: 2 when the session or its content
 * cannot be loaded, 1 for other errors.
 */
#include "render/WindowApp.h"

#include <iostream>
#include <memory>

#include "app/headless/Session.h"
#include "engine/assets/LoadError.h"
#include "render/GameWindow.h"
#include "render/Window.h"

namespace render {

bool DisplayAvailable() { return Window::DisplayAvailable(); }

int RunWindow(const app::Options& options) {
    std::unique_ptr<app::Session> session;
    try {
        session = std::make_unique<app::Session>(options);
    } catch (const std::exception& error) {
        std::cerr << "hole: " << error.what() << '\n';
        return 2;
    }
    try {
        // Declared inside the try, so the window is destroyed before the session it refers to.
        GameWindow game(options, *session);
        return game.Run();
    } catch (const engine::LoadError& error) {
        // Listed before the general handler, since handlers are tried in order.
        std::cerr << "hole: " << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "hole: error in the window: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace render
