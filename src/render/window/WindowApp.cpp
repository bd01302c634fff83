/*
 * Builds the session, then the window around it, runs the loop and turns failures into exit
 * statuses. An exception from the session's constructor gives 2, one from the window's gives 1.
 */
#include "render/window/WindowApp.h"

#include <iostream>
#include <memory>
#include <optional>

#include "session/Session.h"
#include "render/window/GameWindow.h"
#include "render/window/Window.h"

namespace render {

bool DisplayAvailable() { return Window::DisplayAvailable(); }

int RunWindow(const session::Options& options) {
    std::unique_ptr<session::Session> session;
    try {
        session = std::make_unique<session::Session>(options);
    } catch (const std::exception& error) {
        std::cerr << "hole: " << error.what() << '\n';
        return 2;
    }
    // Declared after the session so that it is destroyed first, since it holds a reference to it.
    std::optional<GameWindow> game;
    try {
        game.emplace(options, *session);
    } catch (const std::exception& error) {
        std::cerr << "hole: cannot open the window: " << error.what() << '\n';
        return 1;
    }
    const int status = session::ExitStatusOf([&] { return game->Run(); });
    session->End();
    return status;
}

}  // namespace render
