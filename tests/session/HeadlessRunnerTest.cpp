#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "session/InputScript.h"
#include "session/Options.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    int status;
    std::string out;
    std::string err;
};

// Runs the game binary with `arguments` (a shell word list) and collects its output.
Run Hole(const std::string& arguments) {
    const fs::path dir = fs::temp_directory_path() / ("hole-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string command = std::string(HOLE_EXE) + " " + arguments + " >" + (dir / "out").string() + " 2>" +
                                (dir / "err").string();
    const int raw = std::system(command.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    Run run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
    fs::remove_all(dir);
    return run;
}

std::string WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path.string();
}

TEST(HeadlessRunner, BadInputStopsWithStatusTwoAndOneClearLine) {
    struct Case {
        const char* name;
        std::string arguments;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"unknown option", "--headless --speed 3", "unknown option \"--speed\""},
        {"bad number", "--headless --seconds soon", "--seconds expects a number"},
        {"bad script line", "--headless --script " + WriteFile("bad.script", "at 1 click PlayButton\nat x quit\n"),
         "bad.script:2: 'x' is not a time in seconds"},
        {"missing assets", "--headless --assets /nonexistent/assets", "/nonexistent/assets: the assets folder does not exist"},
        {"scene name that is a path", "--headless --scene ../AppConfig", "--scene expects a scene name"},
        {"unknown scene", "--headless --scene Nowhere", "scenes/Nowhere.json: no such scene (--scene Nowhere)"},
        {"bad screen", "--headless --screen 1080by1920", "--screen expects WIDTHxHEIGHT"},
        {"unknown device", "--headless --simulate-device Nokia3310", "--simulate-device expects iPhoneX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Hole(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
}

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path copy = fs::temp_directory_path() / ("hole-assets-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(HOLE_ASSETS_DIR, copy, fs::copy_options::recursive);
        std::ofstream(copy / c.file) << c.text;
        const auto run = Hole("--headless --assets " + copy.string());
        fs::remove_all(copy);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
}

TEST(HeadlessRunner, StartUpReachesTheMainMenuAndTheTraceIsReproducible) {
    const auto script = WriteFile("play.script", "at 0.5 click PlayButton\nat 1 joystick 1 0\n");
    const auto first = Hole("--headless --seconds 3 --seed 7 --trace - --script " + script);
    const auto second = Hole("--headless --seconds 3 --seed 7 --trace - --script " + script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out) << "the same build, assets, seed and script give the same trace";
    const std::vector<std::string> inOrder = {
        R"("NewState":"Initializing","OldState":"Initializing")", R"("type":"BeforeInitializeEvent")",
        R"("type":"AfterInitializeEvent")", R"("NewState":"LoadingLevel")", R"("NewState":"LevelLoadingComplete")",
        R"("NewState":"MainMenu")", R"("NewState":"InGame")", R"("phase":"Collect")", R"("name":"PlayButton","result":"clicked")"};
    std::size_t at = 0;
    for (const auto& expected : inOrder) {
        const auto found = first.out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << expected;
        at = found;
    }
}

TEST(HeadlessRunner, ToolkitDemoSpawnsWavesThatPayIntoTheListedTreasure) {
    const auto run = Hole("--headless --scene ToolkitDemo --seconds 18 --simulate-device iPhoneX --screen 1125x2436 --trace -");
    ASSERT_EQ(run.status, 0) << run.err;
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

TEST(InputScript, CommandsRunInTimeOrderWithTheirArguments) {
    const auto script = session::InputScript::Parse("# demo\nat 2 finger up\nat 1 joystick 0.5 -1 # steer\nat 1.5 finger down 2\n", "s");
    const auto& commands = script.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, session::ScriptCommand::Kind::Joystick);
    EXPECT_FLOAT_EQ(commands[0].vertical, -1.f);
    EXPECT_EQ(commands[1].finger, 2);
    EXPECT_EQ(commands[2].kind, session::ScriptCommand::Kind::FingerUp);
    EXPECT_EQ(script.EndTime(), 2.0);
    EXPECT_THROW(session::InputScript::Parse("at 1 joystick 2 0\n", "s"), std::invalid_argument);
    EXPECT_THROW(session::InputScript::Parse("at 1 finger sideways\n", "s"), std::invalid_argument);
}

}  // namespace
