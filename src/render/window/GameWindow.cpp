/*
 * Runs the game in its window: it takes input, steps the session, draws the scene and UI, and
 * shows the picture. Run calls Begin once and then Frame repeatedly, from its own loop or the
 * browser's, until Frame returns false. Frame polls events first, then steps the session unless
 * paused, then presents. The snapshot links drawing and input: DrawFrame fills it, the next
 * frame's presses are tested against it, and it is cleared after a step because its object
 * pointers may be stale by then.
 */
#include "render/window/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "session/Session.h"
#include "engine/camera/CameraRig.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "game/flow/AudioSettings.h"
#include "render/scene/CameraView.h"
#include "render/ui/CoinShowerRenderer.h"
#include "render/ui/FloatingTextRenderer.h"
#include "render/ui/JoystickRenderer.h"
#include "render/window/PageInsets.h"
#include "render/window/Screenshot.h"
#include "render/window/StatsOverlay.h"
#include "render/window/WebPage.h"

namespace render {

namespace {

using Clock = std::chrono::steady_clock;

// Longest step of a measured frame: a stall (a dragged window, a breakpoint) must not
// throw the hole across the level.
constexpr double longestStep = 0.1;
// The first frame has no earlier frame to measure a step from.
constexpr double firstStep = 1.0 / 60.0;
// Holds a minimised window to at most about 100 rounds a second.
constexpr Uint32 idleMilliseconds = 10;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Unset, empty and exactly "0" mean no; other values mean yes.
bool FrameStatsWanted() {
    const char* value = std::getenv("HOLE_FRAME_STATS");
    return value && *value && std::string(value) != "0";
}

}  // namespace

// The callbacks keep references to the session and to this window, so the session must outlive the
// window and the window must stay at its address. The drawing is held so that Frame can destroy
// and rebuild it.
GameWindow::GameWindow(const session::Options& options, session::Session& session)
    : options(options),
      session(session),
      window("Hole", options.windowWidth, options.windowHeight, options.fullscreen),
      input(session.World(), [&session](engine::UiButton& button) { session.Click(button); },
            [&session](glm::vec2 axes) { session.RecordKeys(axes.x, axes.y); }),
      drawing(std::in_place),
      pause(session.KeepsProgress(), WebPage::Exists()),
      tuning(session.AssetsFolder(), [this](const std::string& line, const std::string& file) {
          Tell(line);
          // The window's own save is no edit to reload.
          if (watcher && !file.empty()) watcher->Note(file);
      }) {
    // A screenshot run steps as fast as it can; a played one waits for the display.
    window.SetVsync(options.screenshot.empty());
}

// Built afresh from the current size and insets on each call, so that hit tests and drawing follow
// a resize without any stored layout to update.
ScreenLayout GameWindow::Layout() const {
    const glm::vec2 size = window.Size();
    return ScreenLayout(size.x, size.y, PageInsets());
}

int GameWindow::Run() {
    Begin();
#ifdef __EMSCRIPTEN__
    // The browser calls each frame from its own loop; this call does not return (the page's
    // program lives on, with the session and this window, until BrowserFrame ends it).
    emscripten_set_main_loop_arg([](void* self) { static_cast<GameWindow*>(self)->BrowserFrame(); }, this, 0, true);
    return 0;
#else
    while (Frame()) {}
    return End();
#endif
}

// Prepares the run before the first Frame. The session learns the window's size before it starts,
// and the sound is attached to its world after that.
void GameWindow::Begin() {
    session.SetScreenSize(glm::ivec2(window.Size()));
    session.Start();
    audio.emplace(session.World(), std::filesystem::path(options.assets.empty() ? session::Session::DefaultAssets() : options.assets) / "sounds",
                  options.mute);
    loop.capture = !options.screenshot.empty();
    // A screenshot run is stepped by the fixed step even when none was given on the command line,
    // so its picture does not depend on the machine's speed.
    loop.fixed = loop.capture || options.fixedDtGiven;
    // A run without --seconds or a script is played until the window closes; a screenshot run ends with its picture.
    loop.hasEnd = !loop.capture && session.HasEnd();
    // Taken after the loading above, so that the first measured frame does not include it.
    loop.frameStart = Clock::now();
#ifndef __EMSCRIPTEN__
    // Without a watcher, as in screenshot runs, replays and the browser, WatchAssets returns at
    // once.
    if (!loop.capture && !session.Replaying()) watcher.emplace(session.AssetsFolder());
#endif
}

void GameWindow::WatchAssets(double seconds) {
    // Adds up frame times and looks at the files about once a second; at 60 frames a second that
    // is roughly every 60th call.
    if (!watcher || (sinceAssetsLooked += seconds) < 1.0) return;
    sinceAssetsLooked = 0;
    const auto changed = watcher->Changed();
    if (changed.empty()) return;
    // Names the first file and counts the others: three changed files read "<first> and 2 more".
    const std::string files = changed.front() + (changed.size() > 1 ? " and " + std::to_string(changed.size() - 1) + " more" : "");
    // A failed reload, for example from a half-edited file, is told on the screen instead of
    // ending the program.
    try {
        session.ReloadAssets();
        Tell("reloaded " + files + ": the level restarts");
    } catch (const std::exception& error) {
        Tell(error.what());
    }
}

void GameWindow::Tell(const std::string& line) {
    std::cerr << "hole: " << line << '\n';
    notice.Show(line);
}

// One round of the loop; false ends the run. Events come before the step, so that input takes
// effect in the same frame.
bool GameWindow::Frame() {
    const auto now = Clock::now();
    // Spans the whole previous round, its drawing and swap included.
    const double measured = Seconds(now - loop.frameStart);
    loop.frameStart = now;
    PollEvents();
    if (!running) return false;
    WatchAssets(measured);
    // A page comes back from hidden to the pause menu, its countdown where it was.
    if (WebPage::TakeHidden() && !pause.IsOpen()) TogglePause();
    // The objects of a lost context are gone with it: the drawing is made again, the level goes on.
    if (WebPage::TakeContextRestored()) {
        drawing.reset();
        drawing.emplace();
    }
    // The tolerance absorbs rounding in the summed steps: sixty steps of 1/60 may add up to
    // slightly less than 1. The picture is taken before any further step, and screenshotAt must be
    // set whenever a screenshot path is.
    if (loop.capture && session.Now() >= *options.screenshotAt - 1e-9) {
        DrawFrame(static_cast<float>(options.fixedDt));
        loop.status = SaveBackBuffer(options.screenshot) ? 0 : 1;
        return false;
    }
    // A fixed step wins over the first-frame step, and that over the measured time. A measured
    // stall of 0.45 s becomes a step of 0.1 s, so the game falls behind the wall clock rather than
    // jumping.
    const float dt = static_cast<float>(loop.fixed ? options.fixedDt : loop.firstFrame ? firstStep : std::min(measured, longestStep));
    loop.firstFrame = false;
    double stepSeconds = 0;
    // While paused the world stands still but Present below still runs, so the menu and notices
    // stay alive.
    if (!pause.IsOpen()) {
        const auto stepStart = Clock::now();
        // A resized window is a new screen for the safe-area panels and the scripted fingers.
        session.SetScreenSize(glm::ivec2(window.Size()));
        ApplyPageInsets();
        session.Step(dt);
        stepSeconds = Seconds(Clock::now() - stepStart);
        // Where in the sound's output this step's cues begin.
        if (audio) loop.framesMixed = audio->FramesMixed();
        // The step may have destroyed objects the snapshot points to. DrawFrame collects it anew;
        // until then ButtonAt finds nothing.
        snapshot.Clear();
        if (loop.hasEnd && session.Finished()) return false;
    }
    // A screenshot run draws nothing on the way to its moment.
    if (!loop.capture) Present(dt, loop.frameStart, stepSeconds);
    return true;
}

int GameWindow::End() {
    if (FrameStatsWanted()) std::cerr << "hole: " << stats.Summary() << '\n';
    return loop.status;
}

#ifdef __EMSCRIPTEN__
void GameWindow::BrowserFrame() {
    bool goOn = false;
    // goOn is set only once Frame has returned, so an exception thrown in it leaves goOn false and
    // the loop is cancelled below.
    const int status = session::ExitStatusOf([&] {
        goOn = Frame();
        return 0;
    });
    if (goOn && status == 0) return;
    emscripten_cancel_main_loop();
    // After an error its status is the exit code; otherwise End prints the statistics, if wanted,
    // and supplies the code.
    emscripten_force_exit(status != 0 ? status : End());
}
#endif

void GameWindow::ApplyPageInsets() {
    // The engine's safe area is measured from the bottom-left corner.
    const SafeAreaInsets insets = PageInsets();
    if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0) return;
    const glm::vec2 size = window.Size();
    // Given as left, bottom, width, height. In a window 800 high with insets of 47 at the top and
    // 34 at the bottom, the area starts at 34 and is 800 - 47 - 34 = 719 high. Insets larger than
    // the window give 0, not a negative size.
    session.World().Screen().SetSafeArea({insets.left, insets.bottom, std::max(0.f, size.x - insets.left - insets.right),
                                          std::max(0.f, size.y - insets.top - insets.bottom)});
}

// Draws and shows one frame, and records its times. A minimised window leaves early, so such
// frames enter neither the statistics nor the log.
void GameWindow::Present(float dt, std::chrono::steady_clock::time_point frameStart, double stepSeconds) {
    if (window.IsMinimised()) {
        // Nothing to draw: the game runs on without spinning the processor.
        SDL_Delay(idleMilliseconds);
        return;
    }
    const auto drawStart = Clock::now();
    DrawFrame(dt);
    // Must stay between DrawFrame and Swap, as the back buffer's contents are not dependable after
    // a swap. The notice is set after the picture is read, so it first appears in the next frame.
    if (saveRequested) {
        saveRequested = false;
        char name[64];
        std::snprintf(name, sizeof name, "hole-frame-%06lld.png", static_cast<long long>(session.World().Scheduler().FrameCount()));
        if (SaveBackBuffer(name)) {
            std::cerr << "hole: saved " << name << '\n';
            notice.Show("Screenshot saved");
        } else {
            notice.Show("Cannot save the screenshot");
        }
    }
    // Separates drawing from swapping for the log; the statistics count both as drawing.
    const auto swapStart = Clock::now();
    window.Swap();
    const auto drawEnd = Clock::now();
    stats.Add(Seconds(drawEnd - frameStart), Seconds(drawEnd - drawStart));
    log.Add(session.Now(), stepSeconds, Seconds(swapStart - drawStart), Seconds(drawEnd - swapStart), Seconds(drawEnd - frameStart),
            loop.framesMixed);
}

void GameWindow::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const bool tuningKey = (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.scancode == SDL_SCANCODE_F2;
        // Events the open tuning panel takes stop here and do not reach the game. F2 is let
        // through even then, so that the key can still close the panel.
        if (tuning.IsOpen() && tuningInput.Feed(event, [this](glm::vec2 point) { return tuning.Covers(point); }) && !tuningKey) continue;
        switch (event.type) {
            // Only sets the flag: the remaining events are still handled, and Frame ends the run
            // after polling.
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                // Releases that happen outside the window never arrive.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.Keys().ReleaseAll();
                    input.Pointers().ReleaseAll();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: HandleKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0); break;
            default:
                // Events that are no pointer events yield nothing and are dropped.
                if (auto pointer = PointerEvent::FromSdl(event, window.Size())) HandlePointer(*pointer);
                break;
        }
    }
}

void GameWindow::HandleKey(int scancode, bool down, bool repeat) {
    const auto key = static_cast<SDL_Scancode>(scancode);
    // Holding a key sends repeated downs; without this check the toggles would flip back and
    // forth. The game's own keys below do get the repeats.
    if (down && !repeat) {
        if (key == SDL_SCANCODE_ESCAPE) TogglePause();
        if (key == SDL_SCANCODE_F3) showStats = !showStats;
        if (key == SDL_SCANCODE_F2) tuning.Toggle();
        if (key == SDL_SCANCODE_M) ChangeSound(PauseMenu::Choice::ToggleSound);
        // Only a request: the picture can be read once Present has drawn the frame.
        if (key == SDL_SCANCODE_F12) saveRequested = true;
        if (key == SDL_SCANCODE_F9) SaveReplay();
    }
    // A replay plays its own input.
    if (!session.Replaying()) input.Keys().Handle(key, down);
}

// Offers the event to one receiver after another. With the menu closed these are the pause button,
// the tuning button and then the game; with it open, the menu alone.
void GameWindow::HandlePointer(const PointerEvent& event) {
    if (!pause.IsOpen()) {
        bool tapped = false;
        // An event the button takes ends here even without a completed tap, so a press on it does
        // not also steer the hole.
        if (pauseButton.Handle(event, Layout(), tapped)) {
            if (tapped) TogglePause();
            return;
        }
        if (options.tune && tuningButton.Handle(event, Layout(), tapped)) {
            if (tapped) tuning.Toggle();
            return;
        }
        // The snapshot is from the last drawn frame, so a press is tested against what the player
        // saw.
        if (!session.Replaying()) input.Pointers().Handle(event, [this](glm::vec2 point) { return snapshot.ButtonAt(point); });
        return;
    }
    const PauseMenu::Choice choice = pause.Handle(event, Layout());
    switch (choice) {
        case PauseMenu::Choice::None: break;
        case PauseMenu::Choice::Resume: pause.Close(); break;
        case PauseMenu::Choice::Restart:
            session.RestartLevel();
            // The old level's objects are gone: nothing may point at them until the next frame.
            snapshot.Clear();
            pause.Close();
            break;
        case PauseMenu::Choice::NewGame:
            session.NewGame();
            pause.Close();
            break;
        case PauseMenu::Choice::Quit: running = false; break;
        case PauseMenu::Choice::ToggleKeepProgress: WebPage::SetKeepsProgress(!WebPage::KeepsProgress()); break;
        case PauseMenu::Choice::ToggleSound:
        case PauseMenu::Choice::VolumeDown:
        case PauseMenu::Choice::VolumeUp: ChangeSound(choice); break;
    }
}

// Shared by the M key and the pause menu, so both act on the same settings. Before Begin has made
// the audio there is nothing to change.
void GameWindow::ChangeSound(PauseMenu::Choice choice) {
    if (!audio) return;
    auto& settings = audio->Settings();
    if (choice == PauseMenu::Choice::ToggleSound) return settings.ToggleMuted();
    // Lowering the volume leaves the muting as it is.
    settings.Volume.SetValue(PauseMenu::SteppedVolume(settings.Volume.Value(), choice));
    // Turning the volume up is asking to hear it.
    if (choice == PauseMenu::Choice::VolumeUp) settings.Muted.SetValue(false);
}

PauseMenu::Sound GameWindow::SoundShown() const {
    if (!audio) return {1.f, false, WebPage::KeepsProgress()};
    const auto& settings = audio->Settings();
    return {settings.Volume.Value(), settings.Muted.Value(), WebPage::KeepsProgress()};
}

void GameWindow::TogglePause() {
    if (pause.IsOpen()) return pause.Close();
    pause.Open();
    // The game must not keep a finger down through the pause.
    input.Pointers().ReleaseAll();
    // Once the menu is open it receives the pointer events, so these buttons would not see the
    // finger that is on them lift.
    pauseButton.Release();
    tuningButton.Release();
}

// Draws the current state into the back buffer without swapping. Both Collect calls come first, as
// the later drawing, the hover test and SmallestButton read what they gather.
void GameWindow::DrawFrame(float dt) {
    const ScreenLayout layout = Layout();
    const glm::vec2 size(layout.Width(), layout.Height());
    const glm::ivec2 framebuffer = window.FramebufferSize();
    // References into the drawing, valid until Frame rebuilds it after a lost context.
    auto& [imgui, text, ui, scene, sceneTarget] = *drawing;
    auto& scenes = session.World().Scenes();
    scene.Collect(scenes);
    snapshot.Collect(scenes, layout);
    // With no current camera rig a default pose is used, so the frame can still be drawn.
    const engine::CameraPose pose = engine::CameraRig::HasCurrent() ? engine::CameraRig::Current().Output() : engine::CameraPose{};
    const CameraView camera(pose, size.x, size.y);
    // A scene of fewer pixels is drawn aside and stretched; the UI then keeps every pixel.
    const glm::ivec2 sceneSize = SceneTarget::SceneSize(framebuffer, WebPage::SceneScale());
    if (sceneSize == framebuffer) {
        scene.Draw(camera, framebuffer);
    } else {
        sceneTarget.Bind(sceneSize);
        scene.Draw(camera, sceneSize);
        sceneTarget.Present(framebuffer);
    }

    int mouseX = 0, mouseY = 0;
    SDL_GetMouseState(&mouseX, &mouseY);
    const glm::vec2 mouse(static_cast<float>(mouseX), static_cast<float>(mouseY));
    // Nothing in the game's UI lights up behind the open menu or under the pause button.
    const engine::UiButton* hovered = pause.IsOpen() || pauseButton.IsOver(mouse, layout) ? nullptr : snapshot.ButtonAt(mouse);
    if (tuning.IsOpen()) tuningInput.BeginFrame();
    imgui.BeginFrame(size, framebuffer, dt, layout.Scale());
    // Within one draw list later calls paint over earlier ones, so the order of these calls is the
    // stacking order: coins over the UI, the notice over the pause menu.
    FloatingTextRenderer::Draw(imgui.Background(), scene.Drawables().Texts(), camera, text);
    ui.Draw(imgui.Background(), snapshot, layout, hovered, input.Pointers().PressedButton());
    CoinShowerRenderer::Draw(imgui.Background(), snapshot, camera, session.Now());
    JoystickRenderer::Draw(imgui.Background(), scenes);
    if (!pause.IsOpen()) pauseButton.Draw(imgui.Foreground(), layout, mouse);
    if (!pause.IsOpen() && options.tune) tuningButton.Draw(imgui.Foreground(), layout, mouse);
    tuning.Draw(scenes);
    pause.Draw(imgui.Foreground(), layout, text, mouse, SoundShown());
    // Runs on the frame's time rather than the world's, so a notice also fades during a pause.
    notice.Advance(dt);
    notice.Draw(imgui.Foreground(), layout, text);
    if (showStats) StatsOverlay::Draw(imgui.Foreground(), stats, layout, text);
    imgui.EndFrame();
    if (WebPage::Exists()) {
        const engine::ScreenRect button = pauseButton.Rect(layout);
        // TakeSmallestDrawn resets its record, so it is read after the frame's last text.
        WebPage::TellDrawn({sceneSize, framebuffer, SmallestButton(layout), text.TakeSmallestDrawn(),
                            {button.x, button.y, button.width, button.height}, pause.IsOpen()});
    }
}

// The shortest side of any button on show, or 0 when there is none. Buttons of views still fading
// in or out are left out, as their size is not yet settled.
float GameWindow::SmallestButton(const ScreenLayout& layout) const {
    std::vector<engine::ScreenRect> rects = pause.ButtonRects(layout);
    if (!pause.IsOpen()) rects.push_back(pauseButton.Rect(layout));
    for (const UiElement& element : snapshot.Elements())
        if (element.object->GetComponent<engine::UiButton>() && element.alpha >= 1.f) rects.push_back(element.rect);
    float smallest = 0;
    // The narrower side counts: a button of 120 by 48 pixels enters as 48. Zero stands for "none
    // so far".
    for (const engine::ScreenRect& r : rects)
        if (smallest <= 0 || std::min(r.width, r.height) < smallest) smallest = std::min(r.width, r.height);
    return smallest;
}

void GameWindow::SaveReplay() {
    // Beside the screenshots, named like them after the frame.
    char name[64];
    // Frame 1234 gives hole-replay-001234.replay, in the working directory. The frame count comes
    // from the world, so saving twice during one pause uses the same name.
    std::snprintf(name, sizeof name, "hole-replay-%06lld.replay", static_cast<long long>(session.World().Scheduler().FrameCount()));
    if (session.Recording().Save(name)) {
        std::cerr << "hole: saved the session so far as the replay " << name << '\n';
        notice.Show("Replay saved");
    } else {
        std::cerr << "hole: cannot write the replay " << name << '\n';
        notice.Show("Cannot save the replay");
    }
}

// Reads at framebuffer size, which can differ from the window's size on dense displays. Call it
// after DrawFrame and before Swap.
bool GameWindow::SaveBackBuffer(const std::string& path) const {
    if (Screenshot::ReadBackBuffer(window.FramebufferSize()).WritePng(path)) return true;
    std::cerr << "hole: cannot write the screenshot " << path << '\n';
    return false;
}

}  // namespace render
