#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "render/window/FrameLog.h"
#include "session/Options.h"
#include "render/window/FrameStats.h"
#include "render/ui/ImGuiLayer.h"
#include "render/input/LiveInput.h"
#include "render/ui/PauseButton.h"
#include "render/ui/PauseMenu.h"
#include "render/ui/WindowNotice.h"
#include "render/scene/SceneRenderer.h"
#include "render/scene/SceneTarget.h"
#include "render/ui/ScreenLayout.h"
#include "render/ui/TextPainter.h"
#include "render/ui/UiRenderer.h"
#include "render/ui/UiSnapshot.h"
#include "render/tuning/ImGuiInput.h"
#include "render/tuning/TuningPanel.h"
#include "render/window/Window.h"
#include "session/AssetWatcher.h"
#include "sound/GameAudio.h"

namespace session {
class Session;
}

namespace render {

/// The window's frame loop around a session: events, then one step of the world (none
/// while paused), then the drawing — the scene, floating texts, the game's UI, the
/// joysticks, the pause button, the pause menu, the window's notices and the F3 overlay —
/// and the swap.
///
/// Time: with --fixed-dt or --screenshot every step lasts the fixed dt, otherwise the
/// measured frame time capped at 0.1 s. With --screenshot the frames before --at are
/// stepped but not drawn; the frame at --at is drawn, saved and ends the run (the run's
/// own end does not come first). Keys:
/// arrows / WASD steer, Escape (or the pause button in the top-left corner) pauses, M mutes,
/// F3 shows frame figures, F12 saves a PNG, F9 saves the session so far as a replay (each
/// save says so on the screen), F2 opens the live tuning panel (with --tune also a button
/// beside the pause button). Live tuning: a JSON file under the assets folder that changes
/// (looked at once a second) reloads the assets and restarts the level, or, when it has a
/// fault, leaves the level running and shows the loader's one-line message (not in a
/// screenshot run, a replay or a browser). While a replay plays, live pointers and keys reach only the
/// pause button and the pause menu. The game's sound starts with the session (muted with --mute).
class GameWindow {
public:
    /// Opens the window for `session` (not started yet); throws std::runtime_error when
    /// no window or GL 3.3 core context can be made.
    GameWindow(const session::Options& options, session::Session& session);

    /// Starts the session and runs until the window closes, Quit is chosen, the run's
    /// end (--seconds, the script's end) is reached or the screenshot is saved; returns
    /// the exit status. In a browser the page's loop calls the frames, and it never returns.
    int Run();

private:
    /// The window's layout now; the safe area is the whole window on a desktop, clear of
    /// the notch in a phone's browser.
    ScreenLayout Layout() const;
    /// Starts the session and the frame clock.
    void Begin();
    /// One frame: events, a step, the drawing; false once the run is over.
    bool Frame();
    /// The exit status once the frames have ended.
    int End();
#ifdef __EMSCRIPTEN__
    /// The browser's call of a frame: ends the page's program when the run is over or fails.
    void BrowserFrame();
#endif
    /// The page's notch insets as the engine screen's safe area.
    void ApplyPageInsets();
    void PollEvents();
    void HandleKey(int scancode, bool down, bool repeat);
    void HandlePointer(const PointerEvent& event);
    void TogglePause();
    /// Looks at the assets' files once `seconds` of frames add up to a second; reloads on a change.
    void WatchAssets(double seconds);
    /// Says `line` on the screen and on standard error.
    void Tell(const std::string& line);
    /// Applies a sound choice of the pause menu.
    void ChangeSound(PauseMenu::Choice choice);
    PauseMenu::Sound SoundShown() const;
    /// Draws the current state into the back buffer.
    void DrawFrame(float dt);
    /// Draws and shows the frame that began at `frameStart` (F12 saves it first) and counts its time.
    void Present(float dt, std::chrono::steady_clock::time_point frameStart, double stepSeconds);
    /// The smaller side of the smallest button on the screen now (the pause menu's while it
    /// is open), in window pixels; 0 when there is none.
    float SmallestButton(const ScreenLayout& layout) const;
    /// Writes the session so far as a replay in the working folder and says where.
    void SaveReplay();
    /// Saves the back buffer as `path`; false when it cannot be written.
    bool SaveBackBuffer(const std::string& path) const;

    const session::Options& options;
    session::Session& session;
    Window window;
    LiveInput input;
    /// Everything that holds GL objects: made again when a page's lost GL context is back.
    struct Drawing {
        ImGuiLayer imgui;
        TextPainter text{imgui};
        UiRenderer ui{text};
        SceneRenderer scene;
        SceneTarget sceneTarget;
    };
    std::optional<Drawing> drawing;
    UiSnapshot snapshot;
    PauseMenu pause;
    PauseButton pauseButton;
    PauseButton tuningButton{PauseButton::Face::Tuning};
    TuningPanel tuning;
    ImGuiInput tuningInput;
    std::optional<session::AssetWatcher> watcher;
    double sinceAssetsLooked = 0;
    WindowNotice notice;
    FrameStats stats;
    FrameLog log;
    std::optional<sound::GameAudio> audio;
    struct Loop {
        bool capture = false;
        bool fixed = false;
        bool hasEnd = false;
        bool firstFrame = true;
        std::chrono::steady_clock::time_point frameStart;
        /// The sound's sample frames mixed when the last step ended (for the frame log).
        std::int64_t framesMixed = 0;
        int status = 0;
    } loop;
    bool running = true;
    bool showStats = false;
    bool saveRequested = false;
};

}  // namespace render
