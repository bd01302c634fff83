#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "render/ui/PauseMenu.h"
#include "render/ui/ScreenLayout.h"
#include "session/Replay.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

// Sessions in the real window: a run measures its frame times and its recording replays
// headless to the same trace; played by hand (xdotool), F9 saves a replay where the
// screenshots go and the pause menu's New game clears the kept progress.
class WindowSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto binary = test_support::XvfbServer::Binary();
        if (!binary) GTEST_SKIP() << "Xvfb is not installed: the window's recordings are not tested";
        server.emplace(*binary, 1280, 720);
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        // Set after the display is known to work, so an empty folder tells TearDown that SetUp
        // stopped early.
        folder = fs::path(testing::TempDir()) / ("hole-window-replay-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        server.reset();
        if (!folder.empty()) fs::remove_all(folder);
    }
    // Adds the single quotes the shell needs, so the result belongs in a command line and not in a
    // file stream.
    std::string In(const std::string& name) const { return "'" + (folder / name).string() + "'"; }
    // A file that cannot be opened reads as an empty string, so a caller must check for expected
    // content before it compares two files.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Returns the exit code, or -1 when the shell did not exit normally. The flag merely sets
    // DISPLAY; the options must still ask for --window or --headless themselves. Each call
    // overwrites errors.txt, so it holds the messages of the latest run.
    int Hole(const std::string& options, bool window) const {
        const std::string command = (window ? "DISPLAY=" + server->Display() + " " : std::string()) + "'" HOLE_EXE "' " + options +
                                    " >/dev/null 2>" + In("errors.txt");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::optional<test_support::XvfbServer> server;
    fs::path folder;
};

TEST_F(WindowSessionTest, ARecordedWindowRunReplaysHeadlessToTheSameTrace) {
    // Mixes a click, the joystick and a raw finger so that the recording has to carry each kind of
    // input. The final quit ends the run, without which Hole would go on waiting.
    std::ofstream(folder / "play.script") << "at 0.5 click PlayButton\nat 0.6 joystick 1 0\nat 1.2 finger down 1 300 200\n"
                                             "at 1.5 finger up 1\nat 2 joystick 0 -1\nat 3 quit\n";
    // Shared by the three runs, because traces taken with different options could not be compared.
    const std::string traced = " --trace-labels --trace-state 10 --trace ";
    ASSERT_EQ(Hole("--window 1280x720 --script " + In("play.script") + " --record " + In("run.replay") + traced + In("window.jsonl"), true), 0)
        << Read(folder / "errors.txt");
    const std::string replay = Read(folder / "run.replay");
    EXPECT_NE(replay.find("screen 1280 720"), std::string::npos);
    EXPECT_NE(replay.find("finger down 1 300 200"), std::string::npos) << replay;
    ASSERT_EQ(Hole("--headless --replay " + In("run.replay") + traced + In("headless.jsonl"), false), 0) << Read(folder / "errors.txt");
    const std::string window = Read(folder / "window.jsonl");
    // Makes sure the trace has content first; two empty files would also compare equal.
    ASSERT_NE(window.find("\"name\":\"PlayButton\",\"result\":\"clicked\""), std::string::npos);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both traces in full.
    EXPECT_TRUE(window == Read(folder / "headless.jsonl")) << "the headless replay's trace differs from the window's";
    // And in the window, to watch: the same trace again.
    ASSERT_EQ(Hole("--window 1280x720 --replay " + In("run.replay") + traced + In("watched.jsonl"), true), 0) << Read(folder / "errors.txt");
    EXPECT_TRUE(window == Read(folder / "watched.jsonl")) << "the watched replay's trace differs from the window's";
}

// A bound against a hung window only: waits end on what the window does, long before this.
constexpr double hangGuardSeconds = 100;

// Polls `ready` every 20 ms until it comes true, or `alive` turns false (or the hang guard
// runs out); whether it came true.
template <class Ready, class Alive>
bool WaitFor(Ready ready, Alive alive) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hangGuardSeconds);
    while (!ready()) {
        if (!alive() || std::chrono::steady_clock::now() > end) return ready();
        usleep(20000);
    }
    return true;
}

/// A window played by hand through xdotool until it is closed, in the test's folder
/// (where its screenshots and replays go), its standard error in errors.txt and its trace,
/// with a state record every frame, in trace.jsonl: the frames it has stepped.
class PlayedWindow {
public:
    PlayedWindow(const std::string& display, const fs::path& folder, const std::string& options) : display("DISPLAY=" + display), folder(folder) {
        // SDL takes another video driver when the display does not answer, and the window then
        // plays where no one sees it: with X11 alone it stops instead, and is started again.
        for (int attempt = 0; attempt < 3 && !Shown(); ++attempt) Launch(options);
    }
    ~PlayedWindow() { Stop(); }
    bool Shown() const { return !id.empty(); }
    /// The window's X id.
    const std::string& Id() const { return id; }
    /// Ends the window's process, if it runs.
    void Stop() {
        if (pid > 0 && Running()) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    /// Starts the window (ending one started before) and waits until it shows or ends.
    void Launch(const std::string& options) {
        Stop();
        const std::string shell = "cd '" + folder.string() + "' && exec '" HOLE_EXE "' --window 1280x720 --trace trace.jsonl --trace-state 1 " +
                                  options + " 2>errors.txt";
        const char* argv[] = {"/bin/sh", "-c", shell.c_str(), nullptr};
        std::vector<std::string> env{this->display, "SDL_VIDEODRIVER=x11"};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        exited = false;
        if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), envp.data()) != 0) pid = -1;
        const fs::path found = folder / "window.txt";
        if (pid > 0 && WaitFor([&] { return Xdotool("search --name '^Hole$' >'" + found.string() + "'"); }, [&] { return Running(); })) {
            std::ifstream ids(found);
            ids >> id;
        }
    }
    /// Whether the window's process still runs.
    bool Running() const {
        if (pid <= 0 || exited) return false;
        if (waitpid(pid, nullptr, WNOHANG) == pid) exited = true;
        return !exited;
    }
    bool Xdotool(const std::string& command) const { return std::system((display + " xdotool " + command + " 2>/dev/null").c_str()) == 0; }
    void Key(const std::string& key) const { Xdotool("key --window " + id + " " + key); }
    void Click(glm::vec2 at) const {
        Xdotool("mousemove --window " + id + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " click 1");
    }
    /// The names of the display's windows, for a failure's message.
    std::string Windows() const {
        const fs::path names = folder / "windows.txt";
        std::system((display + " xdotool search --name . getwindowname %@ >'" + names.string() + "' 2>&1; ls -la /tmp/.X11-unix/ /tmp/.X*-lock >>'" +
                     names.string() + "' 2>&1; echo " + display + " >>'" + names.string() + "'").c_str());
        std::ifstream in(names);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Errors() const {
        std::ifstream in(folder / "errors.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// The last frame the trace has a record of (-1 before the first).
    long long Frame() const {
        std::ifstream in(folder / "trace.jsonl");
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty() && line.back() == '}') last = line;
        const auto record = nlohmann::json::parse(last, nullptr, false);
        return record.is_object() ? record.value("frame", -1LL) : -1;
    }
    /// The trace so far.
    std::string Trace() const {
        std::ifstream in(folder / "trace.jsonl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Presses F12 and waits for the screenshot it saves: the world's frame in its name.
    std::string Screenshot() const {
        const std::string saved = "hole: saved hole-frame-";
        const auto count = [&] {
            const std::string errors = Errors();
            std::size_t n = 0;
            for (auto at = errors.find(saved); at != std::string::npos; at = errors.find(saved, at + 1)) ++n;
            return n;
        };
        const std::size_t before = count();
        Key("F12");
        if (!Until([&] { return count() > before; })) return "";
        const std::string errors = Errors();
        return errors.substr(errors.rfind(saved) + saved.size(), 6);
    }
    /// Waits until `ready` or the window ends.
    template <class Ready>
    bool Until(Ready ready) const {
        return WaitFor(ready, [this] { return Running(); });
    }
    /// Waits until the window has stepped `frames` frames past `frame`.
    bool SteppedPast(long long frame, long long frames) const {
        return Until([&] { return Frame() >= frame + frames; });
    }
    /// Presses F9 until the window says it saved a replay: a key sent before the window takes
    /// input is lost, so another goes once the world has stepped a few frames more without it.
    bool SaveReplay() const {
        if (!Shown() || !SteppedPast(0, 1)) return false;
        const auto saved = [&] { return Errors().find("as the replay hole-replay-") != std::string::npos; };
        for (int attempt = 0; attempt < 20 && !saved(); ++attempt) {
            const long long pressed = Frame();
            Key("F9");
            Until([&] { return saved() || Frame() >= pressed + 10; });
        }
        return saved();
    }

private:
    std::string display;
    fs::path folder;
    pid_t pid = -1;
    mutable bool exited = false;
    std::string id;
};

bool HasXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

TEST_F(WindowSessionTest, F9WritesTheSessionSoFarBesideTheScreenshotsAndSaysWhere) {
    if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed: F9 is not tested";
    std::string errors;
    {
        const PlayedWindow window(server->Display(), folder, "");
        ASSERT_TRUE(window.Shown()) << "the window did not show; at frame " << window.Frame() << " among [" << window.Windows() << "]: " << window.Errors();
        ASSERT_TRUE(window.SaveReplay()) << window.Errors();
        errors = window.Errors();
    }
    const std::string saved = "hole: saved the session so far as the replay ";
    const auto line = errors.find(saved);
    EXPECT_TRUE(line == 0 || errors[line - 1] == '\n') << "one line says where: " << errors;
    const auto name = errors.substr(line + saved.size(), std::string("hole-replay-000000.replay").size());
    // However early the key came, the file is a replay of this window.
    const auto replay = session::Replay::Load((folder / name).string());
    EXPECT_EQ(replay.screenWidth, 1280);
    EXPECT_EQ(replay.screenHeight, 720);
}

// Where a tap down the middle of the window makes `wanted` true (it is given the choice, the
// menu may be asked too) in a menu opened afresh, after a first tap at `before` (when given);
// -1 when nowhere.
float HeightOf(render::PauseMenu& menu, const std::function<bool(render::PauseMenu::Choice)>& wanted, float before = -1) {
    const render::ScreenLayout layout(1280, 720);
    auto tap = [&](float y) {
        const glm::vec2 at(640, y);
        menu.Handle(render::PointerEvent{render::PointerEvent::Kind::Down, render::PointerEvent::Source::Mouse, 0, at}, layout);
        return menu.Handle(render::PointerEvent{render::PointerEvent::Kind::Up, render::PointerEvent::Source::Mouse, 0, at}, layout);
    };
    for (float y = 0; y < 720; y += 2) {
        menu.Open();
        if (before >= 0) tap(before);
        if (wanted(tap(y))) return y;
    }
    return -1;
}

// Where on the window a click in the menu opened afresh chooses `wanted`; (-1, -1) when nowhere.
glm::vec2 PlaceOf(render::PauseMenu& menu, render::PauseMenu::Choice wanted) {
    const render::ScreenLayout layout(1280, 720);
    for (float y = 0; y < 720; y += 4)
        for (float x = 0; x < 1280; x += 8) {
            menu.Open();
            const glm::vec2 at(x, y);
            menu.Handle(render::PointerEvent{render::PointerEvent::Kind::Down, render::PointerEvent::Source::Mouse, 0, at}, layout);
            if (menu.Handle(render::PointerEvent{render::PointerEvent::Kind::Up, render::PointerEvent::Source::Mouse, 0, at}, layout) == wanted) return at;
        }
    return {-1, -1};
}

TEST_F(WindowSessionTest, NewGameInThePauseMenuAsksThenClearsTheKeptProgress) {
    if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed: the pause menu is not played";
    fs::create_directories(folder / "profile");
    std::ofstream(folder / "profile/settings.json") << R"({"values": {"Money": {"int": 500}, "LevelIndex": {"int": 2}}})";
    render::PauseMenu menu(true);
    const float newGame = HeightOf(menu, [&](auto) { return menu.IsConfirming(); });
    const float yes = HeightOf(menu, [](auto choice) { return choice == render::PauseMenu::Choice::NewGame; }, newGame);
    ASSERT_GE(newGame, 0);
    ASSERT_GE(yes, 0);
    const PlayedWindow window(server->Display(), folder, "--profile profile");
    ASSERT_TRUE(window.Shown()) << "the window did not show; at frame " << window.Frame() << " among [" << window.Windows() << "]: " << window.Errors();
    ASSERT_TRUE(window.SaveReplay()) << "the window takes no keys: " << window.Errors();
    // The X server hands the window the key and the clicks in the order they were sent.
    window.Key("Escape");
    window.Click({640, newGame});
    window.Click({640, yes});
    auto money = [&] {
        const auto store = nlohmann::json::parse(Read(folder / "profile/settings.json"), nullptr, false);
        return store.is_discarded() ? -1 : store["values"]["Money"].value("int", -1);
    };
    EXPECT_TRUE(window.Until([&] { return money() == 0; })) << Read(folder / "profile/settings.json") << window.Errors();
}

// The pause menu played with the mouse: while it is open the world stands still (the world's
// frame in F12's screenshots stays put, and the trace with it), the sound buttons change the
// kept settings, Resume lets the world go on and Restart loads the level again.
TEST_F(WindowSessionTest, ThePauseMenuHoldsTheWorldStillSetsTheSoundResumesAndRestarts) {
    if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed: the pause menu is not played";
    fs::create_directories(folder / "profile");
    std::ofstream(folder / "profile/settings.json") << R"({"values": {"Volume": {"float": 0.5}}})";
    render::PauseMenu menu(true);
    using Choice = render::PauseMenu::Choice;
    const glm::vec2 resume = PlaceOf(menu, Choice::Resume), restart = PlaceOf(menu, Choice::Restart), sound = PlaceOf(menu, Choice::ToggleSound),
                    quieter = PlaceOf(menu, Choice::VolumeDown);
    for (glm::vec2 place : {resume, restart, sound, quieter}) ASSERT_GE(place.x, 0);
    const PlayedWindow window(server->Display(), folder, "--profile profile");
    ASSERT_TRUE(window.Shown()) << "the window did not show; at frame " << window.Frame() << " among [" << window.Windows() << "]: " << window.Errors();
    ASSERT_TRUE(window.SaveReplay()) << "the window takes no keys: " << window.Errors();
    const auto stored = [&] { return nlohmann::json::parse(Read(folder / "profile/settings.json"), nullptr, false); };
    const auto loads = [&] {
        const std::string trace = window.Trace(), load = "\"NewState\":\"LoadingLevel\"";
        std::size_t n = 0;
        for (auto found = trace.find(load); found != std::string::npos; found = trace.find(load, found + 1)) ++n;
        return n;
    };

    window.Key("Escape");
    const std::string paused = window.Screenshot();
    const long long pausedAt = window.Frame();
    window.Click(sound);
    window.Click(quieter);
    EXPECT_TRUE(window.Until([&] {
        const auto store = stored();
        return store.is_object() && store["values"]["Muted"].value("int", 0) == 1 && store["values"]["Volume"].value("float", 1.f) < 0.5f;
    })) << "the sound buttons did not reach the kept settings: " << Read(folder / "profile/settings.json");
    EXPECT_EQ(window.Screenshot(), paused) << "the world stepped while paused";
    EXPECT_EQ(window.Frame(), pausedAt) << "the trace went on while paused";

    window.Click(resume);
    EXPECT_TRUE(window.SteppedPast(pausedAt, 5)) << "Resume did not let the world go on";

    const std::size_t loadsBefore = loads();
    window.Key("Escape");
    window.Click(restart);
    EXPECT_TRUE(window.Until([&] { return loads() > loadsBefore; })) << "Restart did not load the level again";
    EXPECT_TRUE(window.SteppedPast(window.Frame(), 5)) << "the world stands still after Restart";
}

// Keys and the mouse's finger held when the window loses the focus are let go: their
// releases happen elsewhere and never arrive. The replay F9 saves shows what the game took.
TEST_F(WindowSessionTest, LosingTheFocusLetsGoOfTheHeldKeysAndFinger) {
    if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed: the focus is not moved";
    const PlayedWindow window(server->Display(), folder, "");
    ASSERT_TRUE(window.Shown()) << "the window did not show; at frame " << window.Frame() << " among [" << window.Windows() << "]: " << window.Errors();
    ASSERT_TRUE(window.Xdotool("windowfocus --sync " + window.Id()));
    ASSERT_TRUE(window.SaveReplay()) << "the window takes no keys: " << window.Errors();
    const auto replayed = [&] {
        const std::string errors = window.Errors(), saved = "as the replay ";
        return Read(folder / errors.substr(errors.rfind(saved) + saved.size(), std::string("hole-replay-000000.replay").size()));
    };
    // F9 saves at once, as its key comes: the frames after the held key (or the lost focus) first.
    const auto saveAgain = [&] {
        if (!window.SteppedPast(window.Frame(), 3)) return false;
        const std::string before = window.Errors();
        window.Key("F9");
        return window.Until([&] { return window.Errors().size() > before.size(); });
    };
    window.Xdotool("keydown --window " + window.Id() + " Right");
    window.Xdotool("mousemove --window " + window.Id() + " 900 500 mousedown 1");
    ASSERT_TRUE(saveAgain());
    ASSERT_NE(replayed().find(" keys 1 0\n"), std::string::npos) << "the held key did not reach the game: " << replayed();
    ASSERT_NE(replayed().find(" finger down "), std::string::npos) << "the held button did not reach the game: " << replayed();
    ASSERT_EQ(replayed().find(" finger up"), std::string::npos) << replayed();
    // Unmapping the focused window takes the focus away from it; mapped again, it has none.
    window.Xdotool("windowunmap --sync " + window.Id());
    window.Xdotool("windowmap --sync " + window.Id());
    ASSERT_TRUE(saveAgain());
    const std::string replay = replayed();
    EXPECT_GT(replay.rfind(" keys 0 0\n"), replay.rfind(" keys 1 0\n")) << "the key is still held after the focus went: " << replay;
    EXPECT_NE(replay.find(" finger up"), std::string::npos) << "the finger is still down after the focus went: " << replay;
    window.Xdotool("keyup --window " + window.Id() + " Right");
    window.Xdotool("mouseup 1");
}

// Live tuning in the window: F2 opens the panel and the window goes on drawing; an edited
// scene file with a fault is told in one line and the level runs on, a good edit restarts it.
TEST_F(WindowSessionTest, EditedAssetsReloadWhileTheWindowRunsAndAFaultIsToldInOneLine) {
    if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed: live tuning is not tested";
    const fs::path assets = folder / "assets";
    fs::copy(HOLE_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path level = assets / "scenes/Level1.json";
    const std::string authored = Read(level);
    const auto once = [](const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; };

    const PlayedWindow window(server->Display(), folder, "--tune --assets '" + assets.string() + "'");
    ASSERT_TRUE(window.Shown()) << window.Errors();
    ASSERT_TRUE(window.SteppedPast(0, 5)) << window.Errors();
    window.Key("F2");
    ASSERT_FALSE(window.Screenshot().empty()) << "the window stopped drawing with the panel open: " << window.Errors();

    std::string faulty = authored;
    faulty.replace(faulty.find("\"speedMultiplier\": 1.1"), std::string("\"speedMultiplier\": 1.1").size(), "\"speedMultiplier\": \"fast\"");
    std::ofstream(level) << faulty;
    ASSERT_TRUE(window.Until([&] { return once(window.Errors(), "hole: scenes/Level1.json: /objects/"); })) << window.Errors();
    EXPECT_TRUE(once(window.Errors(), "/speedMultiplier: expected a number")) << window.Errors();
    const long long told = window.Frame();
    ASSERT_TRUE(window.SteppedPast(told, 5)) << "the level runs on: " << window.Errors();

    std::string faster = authored;
    faster.replace(faster.find("\"speedMultiplier\": 1.1"), std::string("\"speedMultiplier\": 1.1").size(), "\"speedMultiplier\": 3");
    std::ofstream(level) << faster;
    ASSERT_TRUE(window.Until([&] { return once(window.Errors(), "hole: reloaded scenes/Level1.json: the level restarts\n"); }))
        << window.Errors();
    EXPECT_TRUE(window.SteppedPast(window.Frame(), 5)) << window.Errors();
}

}  // namespace
