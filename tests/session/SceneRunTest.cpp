#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/Options.h"
#include "session/Session.h"
#include "engine/core/Log.h"

namespace {

// A scene run on its own (--scene) restarts by loading itself again: the pause menu's restart.
TEST(SceneRun, RestartLoadsTheSceneAgainWithoutTheLevelLoop) {
    session::Options options;
    options.headless = true;
    options.scene = "ToolkitDemo";
    options.assets = HOLE_ASSETS_DIR;
    options.summary = true;  // nothing on standard output but the (empty) summary
    std::vector<std::string> lines;
    auto subscription = engine::Log::Lines().Subscribe([&](const engine::LogLine& line) { lines.push_back(line.text); });
    {
        session::Session session(options);
        session.Start();
        for (int i = 0; i < 90; ++i) session.Step(1.f / 60.f);
        session.RestartLevel();
        for (int i = 0; i < 5; ++i) session.Step(1.f / 60.f);
    }
    subscription.Dispose();
    int applied = 0, errors = 0;
    for (const auto& line : lines) {
        if (line.rfind("New safe area applied to SafeArea", 0) == 0) ++applied;
        if (line.find("Service type not found") != std::string::npos) ++errors;
    }
    EXPECT_EQ(applied, 2) << "the panel of the first load and of the reload";
    EXPECT_EQ(errors, 0);
}

}  // namespace
