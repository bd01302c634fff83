/*
 * Builds the session, then the window around it, runs the frames and turns the outcome into an
 * exit status.
 */
#include "render/window/WindowApp.h"

#include <algorithm>
#include <iostream>
#include <memory>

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
    // Declared after the session, so it is destroyed first: the window keeps a reference to the
    // session.
    std::unique_ptr<GameWindow> game;
    try {
        game = std::make_unique<GameWindow>(options, *session);
    } catch (const std::exception& error) {
        std::cerr << "hole: cannot open the window: " << error.what() << '\n';
        return 1;
    }
    const int status = session::ExitStatusOf([&] { return game->Run(); });
    // A false from End turns status 0 into 1, while a 2 from the run stays 2.
    return session->End() ? status : std::max(status, 1);
}

}  // namespace render
