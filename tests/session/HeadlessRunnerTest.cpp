/*
 * Runs the game through RunHole with a command line and checks what comes back: the exit status,
 * the error text and the trace. Tests that need files write them into a scratch folder or damage a
 * copy of the shipped assets. Status 2 goes with input that is refused, status 1 with an output
 * that fails. Tests of event order search the trace from a position that moves forward, so each
 * expected text must follow the one before it. The last tests call the option and script parsers
 * directly, without a run.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "session/InputScript.h"
#include "session/Options.h"
#include "session/Replay.h"
#include "support/HoleProcess.h"

namespace {

namespace fs = std::filesystem;

using testing_support::RunHole;

// Files a test hands to the game, in a folder of their own that goes with the test.
class ScratchFolder {
public:
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Within one process the name is the same for each instance, so two must not live at once: the
    // first to go would take the other's files with it.
    ScratchFolder() : dir(fs::temp_directory_path() / ("hole-scratch-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    // remove_all does not follow links: a link to /dev/zero or to a script is removed, not what it
    // points to.
    ~ScratchFolder() { fs::remove_all(dir); }
    // A copy would share the folder, and whichever went first would remove it while the other
    // still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// Writes `text` to the file `name` and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, flushed and closed by the end of this statement, so the text
        // is in the file before its path reaches the game.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    /// The path of `name` in the folder, made by `make` (a link, a pipe, a folder…).
    std::string Make(const std::string& name, const std::function<void(const fs::path&)>& make) const {
        // Returning the path lets a call stand inside an argument string; the link or pipe then
        // exists as soon as that string is built.
        make(dir / name);
        return (dir / name).string();
    }
    // Creates nothing, which suits outputs that should not exist yet. The name is joined as it
    // stands, so "./out" gives a second spelling of the path of "out".
    std::string Path(const std::string& name) const { return (dir / name).string(); }

private:
    fs::path dir;
};

// A case passes when the run ends with status 2 and its error text contains the expected words.
// Matching a part lets a case leave out the scratch folder's path, which differs from one test
// process to the next.
TEST(HeadlessRunner, BadInputStopsWithStatusTwoAndOneClearLine) {
    const ScratchFolder files;
    // Several cases name this file both as input and as output, so its text is checked again after
    // the last run.
    const std::string script = files.Write("quit.script", "at 0.1 quit\n");
    const std::string replay = files.Write("any.replay", "hole-replay 1\nscreen 10 10\ninput\n");
    struct Case {
        const char* name;
        std::string arguments;
        std::string expected;
    };
    // The files are made while the table is built, all before the first run, so each needs a name
    // of its own or a later case would overwrite an earlier one's. In the case with bytes that are
    // not UTF-8, "Button" is a separate literal because the hex escape before it would take the B
    // as one more digit. The pipe has no writer, so a plain open for reading would wait for ever.
    const std::vector<Case> cases = {
        {"unknown option", "--headless --speed 3", "unknown option \"--speed\""},
        {"bad number", "--headless --seconds soon", "--seconds expects a number"},
        {"bad script line", "--headless --script " + files.Write("bad.script", "at 1 click PlayButton\nat x quit\n"),
         "bad.script:2: 'x' is not a time in seconds"},
        {"missing assets", "--headless --assets /nonexistent/assets", "/nonexistent/assets: the assets folder does not exist"},
        {"scene name that is a path", "--headless --scene ../AppConfig", "--scene expects a scene name"},
        {"unknown scene", "--headless --scene Nowhere", "scenes/Nowhere.json: no such scene (--scene Nowhere)"},
        {"bad screen", "--headless --screen 1080by1920", "--screen expects WIDTHxHEIGHT"},
        {"unknown device", "--headless --simulate-device Nokia3310", "--simulate-device expects iPhoneX"},
        // Runs that would never end in a sensible number of frames.
        {"tiny fixed step", "--headless --fixed-dt 1e-300", "--fixed-dt must be from 0.001 to 1"},
        {"nanosecond fixed step", "--headless --fixed-dt 1e-9", "--fixed-dt must be from 0.001 to 1"},
        {"endless run", "--headless --seconds 1e300", "--seconds must be at most 1000000"},
        {"endless script", "--headless --script " + files.Write("late.script", "at 1e300 quit\n"),
         "late.script:1: '1e300' is not a time in seconds"},
        {"button name not UTF-8", "--headless --script " + files.Write("bytes.script", "at 1 click Play\xff\xfe" "Button\n"),
         "bytes.script:1: the name of a button must be UTF-8 text"},
        {"overlong UTF-8", "--headless --script " + files.Write("overlong.script", "at 1 click \xc0\xafPlay\n"),
         "overlong.script:1: the name of a button must be UTF-8 text"},
        {"directory as script", "--headless --script " + fs::temp_directory_path().string(), ": cannot read the script (is a directory)"},
        {"replay with a script", "--headless --replay x.replay --script y.script", "--replay brings its own input and start"},
        {"strict without a replay", "--headless --replay-strict", "--replay-strict needs --replay FILE"},
        {"a check without its replay", "--replay-check", "--replay-check needs a value"},
        {"a check and a replay", "--replay-check x.replay --replay y.replay", "--replay and --replay-check each name the replay"},
        {"a check with a bot", "--replay-check x.replay --bot", "--replay brings its own input and start; it cannot take --bot"},
        {"state every 0 frames", "--headless --trace-state 0", "--trace-state expects a whole number of frames from 1"},
        {"missing replay", "--headless --replay /nonexistent.replay", "/nonexistent.replay: cannot read the replay"},
        {"bad replay line", "--headless --replay " + files.Write("bad.replay", "hole-replay 1\nscreen 10 10\nframes 0.1 -2\ninput\n"),
         "bad.replay:3: '-2' is not a frame time"},
        // Inputs that no read could finish: refused before a byte is read.
        {"script that is an endless device", "--headless --script /dev/zero", "/dev/zero: cannot read the script (is not a regular file)"},
        {"script linked to an endless device",
         "--headless --script " + files.Make("zero.script", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }),
         "zero.script: cannot read the script (is not a regular file)"},
        {"replay that is a pipe nobody writes",
         "--headless --replay " + files.Make("pipe.replay", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }),
         "pipe.replay: cannot read the replay (is not a regular file)"},
        {"replay past the size bound",
         "--headless --replay " + files.Make("huge.replay",
                                             [](const fs::path& p) {
                                                 // The first line is a good one, so that the size and
                                                 // not the header is what gets refused. The stream
                                                 // closes here, before the file is lengthened.
                                                 std::ofstream(p) << "hole-replay 1\n";
                                                 // Sets the length to one byte past the bound without
                                                 // the test having to write those bytes.
                                                 fs::resize_file(p, session::Replay::MaxFileBytes + 1);
                                             }),
         "huge.replay: cannot read the replay (is larger than 64 MiB)"},
        // An output may not be an input or another output, however it is spelt.
        {"trace onto the script", "--headless --script " + script + " --trace " + script,
         "--trace \"" + script + "\" is the file of --script: an output may not be an input"},
        {"trace onto the script through a link",
         "--headless --script " + script + " --trace " +
             files.Make("link.script", [&](const fs::path& p) { fs::create_symlink(script, p); }),
         "is the file of --script: an output may not be an input"},
        {"report and trace one file", "--headless --trace " + files.Path("out") + " --report " + files.Path("./out"),
         "--report \"" + files.Path("./out") + "\" is the file of --trace: an output may not be another output"},
        {"record onto the replay", "--headless --replay " + replay + " --record " + replay,
         "--record \"" + replay + "\" is the file of --replay: an output may not be an input"},
        {"trace onto the kept progress", "--headless --profile " + files.Path("p") + " --trace " + files.Path("p/settings.json"),
         "is the file of the kept progress: an output may not be an input"},
        {"record into a missing folder", "--headless --record /nonexistent/run.replay",
         "--record \"/nonexistent/run.replay\": the folder \"/nonexistent\" does not exist"},
        {"record onto a device it would replace", "--headless --record /dev/full", "--record \"/dev/full\": is not a regular file"},
        {"record onto a folder", "--headless --record " + fs::temp_directory_path().string(), ": is a folder, not a file"},
        // Options that would be ignored or found out late.
        {"replay with a screen", "--headless --replay " + replay + " --screen 100x100", "--replay brings its own input and start; it cannot take --screen"},
        {"replay with a fixed step", "--headless --replay " + replay + " --fixed-dt 0.02", "it cannot take --fixed-dt"},
        {"empty profile", "--headless --profile ''", "--profile expects a folder, got \"\""},
        {"profile that is a file", "--headless --profile " + script, "--profile \"" + script + "\": is a file, not a folder"},
        {"headless screenshot", "--headless --screenshot " + files.Path("s.png") + " --at 1", "--screenshot needs the window"},
    };
    // The checks in the loop are EXPECTs, so a case that fails does not keep the later ones from
    // running, and the trace names the one at fault.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunHole(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
    // Refused before the run: nothing was written over an input or into the kept progress.
    std::ifstream in(script);
    // The empty braces make an end-of-stream iterator, so the whole file is compared. It was named
    // as the trace, directly and through a link, and as the profile folder.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "at 0.1 quit\n");
    EXPECT_FALSE(fs::exists(files.Path("p/settings.json")));
}

// The error text is compared whole here, so a usage text printed after the message would fail,
// which the search for a part in the test above would let through.
TEST(HeadlessRunner, ABadOptionIsToldWithWhereToLookNotTheWholeUsage) {
    const auto run = RunHole("--headless --speed 3");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "hole: unknown option \"--speed\"\nsee hole --help\n");
}

TEST(HeadlessRunner, TheHelpListsEveryScriptCommandTheReadmeLists) {
    // The README's table of script commands: rows that start "| `at T ...`".
    std::ifstream readme(HOLE_SOURCE_DIR "/README.md");
    const std::string usage = session::Usage();
    int commands = 0;
    for (std::string line; std::getline(readme, line);) {
        // rfind from position 0 can match only at the start of the line, so this keeps the rows of
        // the table and skips text that mentions a command elsewhere.
        if (line.rfind("| `at T ", 0) != 0) continue;
        // Cuts out the first cell, from behind the leading "| " to the next " |": the row "| `at T
        // quit` | ends |" gives "`at T quit`" with its backquotes.
        const std::string cell = line.substr(2, line.find(" |", 2) - 2);
        // "`at T finger move ID X Y` · `at T finger up [ID]`": each command in backquotes.
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', cell.find('`', open + 1) + 1)) {
            // The loop keeps `open` on an opening backquote by going past the closing one before
            // it searches again. The cell "`a` · `b`" therefore gives "a" and then "b", never the
            // text between them.
            const std::string command = cell.substr(open + 1, cell.find('`', open + 1) - open - 1);
            SCOPED_TRACE(command);
            ++commands;
            // The single quotes are part of the search, so a command cannot pass merely as the
            // beginning of a longer one, as "at T finger up" would within "at T finger up [ID]".
            EXPECT_NE(usage.find("'" + command + "'"), std::string::npos) << usage;
        }
    }
    // If the README could not be opened, or its table changed form, the loop would check nothing
    // and pass; the lower bound turns that into a failure.
    EXPECT_GE(commands, 10);
}

// Each case replaces one file in a new copy of the shipped assets and starts the game on it. Text
// that parses but holds a wrong value is located by a path such as /cost, and text that fails to
// parse by line and column. That is why the two large numbers differ: 2e2222 is past the range of
// a double and stops the parser, while 1e39 is a good double and is only too large for a float.
// Column 52 is where 2e2222 begins, counted from 1.
TEST(HeadlessRunner, DamagedAssetNamesTheFileAndThePlace) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"upgrades/HoleSpeed.json", R"({"type": "UpgradeSetup", "cost": "cheap"})",
         "upgrades/HoleSpeed.json: /cost: expected an integer, found string"},
        // Read at run time by storage views, checked before start-up all the same.
        {"ResourceSetups/Gold.json", R"({"type": "ResourceSetup", "uIName": 3})",
         "ResourceSetups/Gold.json: /uIName: expected a string, found number"},
        // Reached through AppConfig.json: the file that holds the bad number is the one named.
        {"config/TruckFullness.json", R"({"type": "TruckFullnessSetup", "minPerfectStatus": 2e2222})",
         "config/TruckFullness.json: line 1, column 52: number out of range: 2e2222"},
        {"config/TruckFullness.json", R"({"type": "TruckFullnessSetup", "perfectStatusMultiplierBonus": 1e39})",
         "config/TruckFullness.json: /perfectStatusMultiplierBonus: number out of range"},
        // Found only when the upgrade is bought, before: now when it is loaded.
        {"upgrades/HoleSpeed.json",
         R"({"type": "UpgradeSetup", "className": "GameAssets.Scripts.UpgradableAttributes", "property": "HoleSped", "cost": 10})",
         "upgrades/HoleSpeed.json: /property: Invalid property: HoleSped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path copy = fs::temp_directory_path() / ("hole-assets-" + std::to_string(::getpid()));
        // A copy left behind by an earlier run would make fs::copy fail, since by default it
        // reports an error for a file that is already there.
        fs::remove_all(copy);
        fs::copy(HOLE_ASSETS_DIR, copy, fs::copy_options::recursive);
        // Replaces the file's whole text, and closes it by the end of the statement, before the
        // game reads it.
        std::ofstream(copy / c.file) << c.text;
        const auto run = RunHole("--headless --assets " + copy.string());
        fs::remove_all(copy);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        // Exactly one newline means that nothing, such as a usage text or a second error, comes
        // with the message.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
}

// On Linux /dev/full can be opened, but each write to it fails as on a full disk. The failure thus
// comes up only once the run is under way, which gives status 1 and not the 2 of a refused option.
TEST(HeadlessRunner, ATraceThatCannotBeWrittenFailsTheRun) {
    const auto run = RunHole("--headless --seconds 1 --trace /dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("hole: error while running: cannot write the trace to /dev/full: No space left on device"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST(HeadlessRunner, AnOutputThatCannotBeWrittenFailsTheRunNamingIt) {
    const ScratchFolder files;
    // The replay is written beside its place first: a folder there stands in for a full disk.
    fs::create_directories(files.Path("run.replay.tmp"));
    // The folder made above has the name the replay is first written under, so opening it for
    // writing fails with "Is a directory". The message must still name run.replay, the place that
    // was asked for, and not the .tmp path.
    struct Case {
        const char* name;
        std::string arguments;
        std::string expected;
    } cases[] = {
        {"report on a full disk", "--headless --seconds 1 --report /dev/full",
         "hole: error while running: cannot write the report to /dev/full: No space left on device\n"},
        {"replay that cannot be written", "--headless --seconds 0.5 --trace /dev/null --record " + files.Path("run.replay"),
         "hole: cannot write the replay " + files.Path("run.replay") + ": Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunHole(c.arguments);
        EXPECT_EQ(run.status, 1);
        // Compared whole, newline included, so a second message would fail the case.
        EXPECT_EQ(run.err, c.expected);
    }
}

// Without "AppConfig" the toolkit's own configuration runs: not an error, so nothing is said;
// no level sequence joins start-up and the run stays at LoadingLevel.
TEST(HeadlessRunner, AMissingConfigurationIsNoErrorAndTheRunStaysAtLoadingLevel) {
    const fs::path copy = fs::temp_directory_path() / ("hole-noconfig-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(HOLE_ASSETS_DIR, copy, fs::copy_options::recursive);
    // Everything else stays as shipped, so what differs in this run comes from the configuration
    // that is gone.
    fs::remove(copy / "AppConfig.json");
    const auto run = RunHole("--headless --seconds 1 --trace - --assets " + copy.string());
    // The copy is removed before the checks, because a failing ASSERT leaves the test at once and
    // would leave the folder behind.
    fs::remove_all(copy);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find(R"("kind":"log")"), std::string::npos) << "no log line at all\n" << run.out;
    const auto loading = run.out.find(R"("NewState":"LoadingLevel")");
    ASSERT_NE(loading, std::string::npos) << run.out;
    // Searching from one past the match keeps it from finding itself; any "NewState" found after
    // that is a further change of state.
    EXPECT_EQ(run.out.find(R"("NewState")", loading + 1), std::string::npos) << "no state after LoadingLevel\n" << run.out;
}

TEST(HeadlessRunner, StartUpReachesTheMainMenuAndTheTraceIsReproducible) {
    const ScratchFolder files;
    // The run goes on for two seconds after the joystick is pushed, so the comparison of the two
    // traces covers steered play and not start-up alone.
    const auto script = files.Write("play.script", "at 0.5 click PlayButton\nat 1 joystick 1 0\n");
    const auto first = RunHole("--headless --seconds 3 --seed 7 --trace - --script " + script);
    const auto second = RunHole("--headless --seconds 3 --seed 7 --trace - --script " + script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out) << "the same build, assets, seed and script give the same trace";
    // The click's own record comes last, after the state and phase changes, because it is written
    // once the button's listeners have run.
    const std::vector<std::string> inOrder = {
        R"("NewState":"Initializing","OldState":"Initializing")", R"("type":"BeforeInitializeEvent")",
        R"("type":"AfterInitializeEvent")", R"("NewState":"LoadingLevel")", R"("NewState":"LevelLoadingComplete")",
        R"("NewState":"MainMenu")", R"("NewState":"InGame")", R"("phase":"Collect")", R"("name":"PlayButton","result":"clicked")"};
    std::size_t at = 0;
    for (const auto& expected : inOrder) {
        const auto found = first.out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << expected;
        // The next search begins at the start of this match, not behind it. The same text twice in
        // a row would therefore match one place twice, so neighbours in the list must differ.
        at = found;
    }
}

// The level loads at the end of frame 1; a click in frame 2 reaches the play button, whose
// listener starts in that frame, because clicks are dispatched after the starts.
TEST(HeadlessRunner, AClickInTheFirstFrameAfterALevelLoadReachesItsButton) {
    const ScratchFolder files;
    // With frames of 1/60 s, frame 1 is at 0.016667 and frame 2 at 0.033333. The time 0.0333 lies
    // between them, so the click first falls due in frame 2.
    const auto script = files.Write("first-frame.script", "at 0.0333 click PlayButton\n");
    const auto run = RunHole("--headless --seconds 0.2 --trace - --script " + script);
    ASSERT_EQ(run.status, 0) << run.err;
    // The pattern runs from the record's opening brace to the new state, which ties the frame
    // number and the event to one and the same record.
    EXPECT_NE(run.out.find(R"({"frame":1,"t":0.016667,"kind":"event","type":"AfterGameStateChanged","NewState":"MainMenu")"),
              std::string::npos)
        << "the level is loaded at the end of frame 1";
    EXPECT_NE(run.out.find(R"({"frame":2,"t":0.033333,"kind":"event","type":"AfterGameStateChanged","NewState":"InGame")"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(R"("frame":2,"t":0.033333,"kind":"click","name":"PlayButton","result":"clicked")"), std::string::npos)
        << run.out;
}

// The toolkit demo's button runs its CommandRunner through an authored action: StartGame, then WinGame.
TEST(HeadlessRunner, ToolkitDemoButtonRunsTheCommandRunnerFromData) {
    const ScratchFolder files;
    const auto script = files.Write("commands.script", "at 0.5 click CommandsButton\n");
    const auto run = RunHole("--headless --scene ToolkitDemo --seconds 1 --trace - --script " + script);
    ASSERT_EQ(run.status, 0) << run.err;
    // All three records carry the time 0.5: both commands finish within the frame of the click,
    // and the click is recorded after them.
    const std::vector<std::string> inOrder = {R"("t":0.5,"kind":"event","type":"AfterGameStateChanged","NewState":"InGame")",
                                              R"("t":0.5,"kind":"event","type":"AfterGameStateChanged","NewState":"Success")",
                                              R"("t":0.5,"kind":"click","name":"CommandsButton","result":"clicked")"};
    std::size_t at = 0;
    for (const auto& expected : inOrder) {
        const auto found = run.out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << expected << "\n" << run.out;
        at = found;
    }
}

TEST(HeadlessRunner, ToolkitDemoSpawnsWavesThatPayIntoTheListedTreasure) {
    // The screen has the same size as the full extents in the expected safe area message.
    const auto run = RunHole("--headless --scene ToolkitDemo --seconds 18 --simulate-device iPhoneX --screen 1125x2436 --trace -");
    ASSERT_EQ(run.status, 0) << run.err;
    // The safe area begins at 102 and is 2202 high, which leaves 2436 - 102 - 2202 = 132 pixels at
    // the other end, while the width stays whole. The texts about spawned waves stop after
    // "spawned ", so the rest of those messages is left open.
    const std::vector<std::string> inOrder = {
        R"("text":"New safe area applied to SafeArea: x=0, y=102, w=1125, h=2202 on full extents w=1125, h=2436")",
        R"("text":"Wave 1 spawned )", R"("type":"ResourceAddedToTreasureEvent","AddedResource":{"Amount":0,"Id":"Gold"})",
        R"("text":"Wave 1 complete")", R"("AddedResource":{"Amount":0,"Id":"Gem"})", R"("text":"Wave 2 spawned )",
        R"("text":"Wave 3 complete")"};
    std::size_t at = 0;
    for (const auto& expected : inOrder) {
        const auto found = run.out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << expected << "\n" << run.out;
        at = found;
    }
    EXPECT_EQ(run.out.find("\"phase\""), std::string::npos) << "the level loop does not run";
}

// An argument is quoted back in the message, and a raw control character in it could break the
// line or steer the terminal. A newline is therefore shown as \n and others by two hex digits:
// "7", carriage return, newline, "8" reads 7\x0d\n8.
TEST(Options, AMessageAboutAnArgumentStaysOnOneLine) {
    struct Case {
        std::vector<const char*> argv;
        std::string expected;
    };
    const Case cases[] = {
        {{"hole", "--sc-\n"}, "unknown option \"--sc-\\n\""},
        {{"hole", "--seed", "7\r\n8"}, "--seed expects a whole number ≥ 0, got \"7\\x0d\\n8\""},
        {{"hole", "--scene", "a\x1b[2Jb"}, "got \"a\\x1b[2Jb\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        try {
            // The array has no null entry at its end, so the count is what bounds it.
            session::ParseOptions(static_cast<int>(c.argv.size()), c.argv.data());
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            // The expected texts hold a backslash and a letter, which pass here; only the real
            // control characters are looked for.
            EXPECT_EQ(message.find_first_of("\n\r\x1b"), std::string::npos) << message;
        }
    }
}

TEST(InputScript, CommandsRunInTimeOrderWithTheirArguments) {
    // The lines stand in the order 2, 1, 1.5 and must come out as 1, 1.5, 2. A "#" starts a
    // comment on a line of its own as well as behind a command.
    const auto script = session::InputScript::Parse("# demo\nat 2 finger up\nat 1 joystick 0.5 -1 # steer\nat 1.5 finger down 2\n", "s");
    const auto& commands = script.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, session::ScriptCommand::Kind::Joystick);
    EXPECT_FLOAT_EQ(commands[0].vertical, -1.f);
    EXPECT_EQ(commands[1].finger, 2);
    EXPECT_EQ(commands[2].kind, session::ScriptCommand::Kind::FingerUp);
    // The end is the time of the last command after sorting, not that of the last line in the
    // text, which is 1.5.
    EXPECT_EQ(script.EndTime(), 2.0);
    EXPECT_THROW(session::InputScript::Parse("at 1 joystick 2 0\n", "s"), std::invalid_argument);
    EXPECT_THROW(session::InputScript::Parse("at 1 finger sideways\n", "s"), std::invalid_argument);
}

TEST(InputScript, EveryCommandWritesAsALineThatReadsBackTheSame) {
    // The time 1.0166666666666666 is 61/60 and needs all its digits: written with six it would be
    // 1.01667, another time. The two commands at 0.5 and the two at 1 must also keep the order
    // they have in the text.
    const std::string text =
        "at 0.25 click PlayButton\nat 0.5 joystick -0.5 1\nat 0.5 keys 1 0\nat 1 finger down 0\nat 1 finger down 2 12.5 300\n"
        "at 1.0166666666666666 finger move 2 14.25 301\nat 2 finger up 2\nat 3 screen 720 1280\nat 4 restart\nat 5 new-game\nat 6 quit\n";
    const auto script = session::InputScript::Parse(text, "s");
    ASSERT_EQ(script.Commands().size(), 11u);
    EXPECT_EQ(script.Text(), text);
    EXPECT_EQ(session::InputScript::Parse(script.Text(), "again").Text(), text);
    // Command 3 is "finger down 0", which gives no position; command 4 is the same command with
    // 12.5 300, so the flag tells the two forms apart.
    EXPECT_FALSE(script.Commands()[3].hasPosition);
    EXPECT_TRUE(script.Commands()[4].hasPosition);
    // Each line breaks one rule: a move without a position, a position with only one number, a
    // screen of width 0, a key value past 1, and a word after a command that takes none.
    for (const char* bad : {"at 1 finger move 0\n", "at 1 finger down 0 5\n", "at 1 screen 0 100\n", "at 1 keys 2 0\n", "at 1 restart now\n"})
        EXPECT_THROW(session::InputScript::Parse(bad, "s"), std::invalid_argument) << bad;
}

// A finger's position past the range of a float would be written back as no number at all.
TEST(InputScript, AFingerPositionIsHeldWithinItsBound) {
    // The bounds themselves are allowed, and -1000000 is written as -1e+06, the same number in a
    // shorter form.
    EXPECT_EQ(session::InputScript::Parse("at 1 finger down 0 -1000000 1000000\n", "s").Text(), "at 1 finger down 0 -1e+06 1e+06\n");
    // 1e39 and -1e300 are past the range of a float, whose largest value is about 3.4e38; 1000001
    // would fit in one and is refused by the bound alone.
    for (const char* bad : {"at 1 finger down 0 1e39 5\n", "at 1 finger move 2 5 -1e300\n", "at 1 finger down 0 1000001 0\n"}) {
        SCOPED_TRACE(bad);
        try {
            session::InputScript::Parse(bad, "s");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            // The message is compared whole: "s" is the name given to Parse, and 1 is the number
            // of the line.
            EXPECT_STREQ(error.what(), "s:1: a finger's position lies within 1000000 pixels of 0 each way");
        }
    }
}

}  // namespace
