/*
 * Checks that a number set in the tuning panel reaches the running component at once and can be
 * saved into the scene file it came from. Each test works on its own copy of the assets, so saving
 * and deleting leave the source folder alone. A session plays until the hole moves, the panel is
 * pointed at that object, SetNumber edits the field and Save writes it back. The first test then
 * loads the saved copy in a second session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/collect/HoleMovement.h"
#include "render/tuning/TuningPanel.h"
#include "session/Session.h"
#include "support/TempAssets.h"

namespace {

namespace fs = std::filesystem;
using GameAssets::Scripts::HoleMovement;

// Shared by the session's fixed step and ImGui's frame time, so both advance alike.
constexpr double dt = 1.0 / 60.0;
const std::string levelFile = "scenes/Level1.json";

// A file that cannot be opened gives an empty list and no error.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// ImGui without a renderer: the panel's widgets are laid out and drawn into lists no one shows.
class HeadlessImGui {
public:
    HeadlessImGui() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither reads nor writes its settings file, so no window state
        // carries over between runs.
        io.IniFilename = nullptr;
        // No platform backend fills in the window size, and ImGui needs one before a frame begins.
        io.DisplaySize = ImVec2(1280, 720);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Asking for the pixels builds the font atlas, which a renderer backend would otherwise
        // see to. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~HeadlessImGui() { ImGui::DestroyContext(); }
    template <class Draw>
    void Frame(Draw draw) {
        // ImGui expects the host to supply the elapsed time before NewFrame.
        ImGui::GetIO().DeltaTime = static_cast<float>(dt);
        ImGui::NewFrame();
        draw();
        ImGui::Render();
    }
};

// Live tuning on a copy of the shipped assets: level 1 is played with the joystick held to the
// right; the panel, drawn headless, chooses the hole and changes HoleMovement's speedMultiplier.
class TuningPanelTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(HOLE_ASSETS_DIR, copy.root, fs::copy_options::recursive); }

    session::Options Options() const {
        session::Options options;
        options.headless = true;
        options.assets = copy.root.string();
        options.fixedDt = dt;
        options.fixedDtGiven = true;
        options.trace = "/dev/null";
        return options;
    }
    // Steps frames until the hole of the level is there (a bound against a level that never comes).
    static HoleMovement& PlayUntilTheHoleMoves(session::Session& session) {
        session.Start();
        // Pushed once and never released, so the hole keeps going right in the steps measured
        // later.
        session::ScriptCommand right;
        right.kind = session::ScriptCommand::Kind::Joystick;
        right.horizontal = 1;
        session.Push(right);
        // 600 rounds are 10 s of play at 1/60 s, and a little more once the hole exists, because
        // Moved steps a frame of its own.
        for (int frame = 0; frame < 600; ++frame) {
            // The menu's button is there once the level has loaded.
            if (frame % 10 == 0) session.Click("PlayButton");
            session.Step(static_cast<float>(dt));
            if (auto* hole = Hole(session); hole && Moved(session, *hole)) return *hole->GetComponent<HoleMovement>();
        }
        ADD_FAILURE() << "the hole never moved";
        // The function returns a reference, so with no hole to return it has to leave by throwing
        // after recording the failure.
        throw std::runtime_error("no moving hole");
    }
    // Looks through every loaded scene and asks for both the name and the component. The result is
    // null until the level is there, and the scene keeps ownership of the object.
    static engine::SceneObject* Hole(session::Session& session) {
        auto& scenes = session.World().Scenes();
        for (int s = 0; s < scenes.SceneCount(); ++s)
            for (const auto& object : scenes.GetSceneAt(s)->Objects())
                if (object->Name() == "Hole" && object->GetComponent<HoleMovement>()) return object.get();
        return nullptr;
    }
    // Steps the session one frame to find out, so calling it advances the game.
    static bool Moved(session::Session& session, engine::SceneObject& hole) {
        const float x = hole.Position().x;
        session.Step(static_cast<float>(dt));
        return hole.Position().x > x + 1e-4f;
    }
    static float StepAcross(session::Session& session, engine::SceneObject& hole) {
        const float x = hole.Position().x;
        session.Step(static_cast<float>(dt));
        return hole.Position().x - x;
    }

    testing_support::TempAssets copy{"tuning"};
};

TEST_F(TuningPanelTest, AnEditedSpeedMovesTheHoleAtOnceAndSavesIntoItsScene) {
    // Read before the session starts, to have the untouched file for comparison.
    const auto before = Lines(copy.root / levelFile);
    {
        session::Session session(Options());
        HoleMovement& movement = PlayUntilTheHoleMoves(session);
        engine::SceneObject& hole = movement.GetGameObject();
        ASSERT_EQ(hole.Origin().file, levelFile);
        const float authored = movement.speedMultiplier;
        // The distance of one frame at the authored speed. Since the joystick stays held, the step
        // after the edit should grow by 2.5 / authored.
        const float step = StepAcross(session, hole);
        ASSERT_GT(step, 0.f);

        HeadlessImGui imgui;
        std::vector<std::string> told;
        render::TuningPanel panel(session.AssetsFolder(), [&](const std::string& line, const std::string&) { told.push_back(line); });
        panel.Toggle();
        panel.Select(&hole);
        imgui.Frame([&] { panel.Draw(session.World().Scenes()); });
        ASSERT_TRUE(panel.SetNumber("HoleMovement", "speedMultiplier", 2.5f));
        EXPECT_FALSE(panel.SetNumber("HoleMovement", "noSuchField", 1.f));
        // Draws again before the value is read, so the check also shows that the widgets do not
        // put the old number back.
        imgui.Frame([&] { panel.Draw(session.World().Scenes()); });
        EXPECT_FLOAT_EQ(movement.speedMultiplier, 2.5f);
        // The very next frame goes at the new speed.
        EXPECT_NEAR(StepAcross(session, hole), step * 2.5f / authored, step * 1e-3f);

        const std::string line = panel.Save();
        EXPECT_EQ(line, "saved HoleMovement speedMultiplier of Hole to " + levelFile);
        // Exactly one message, the same line that Save returned; neither the edit nor the refused
        // field reports anything.
        ASSERT_EQ(told, std::vector<std::string>{line});
    }
    // The file is as the generator writes it, with one line changed.
    const auto after = Lines(copy.root / levelFile);
    // Stops here if the line counts differ, since the loop below indexes both lists together.
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(after[i]);
    EXPECT_EQ(changed, std::vector<std::string>{"          \"speedMultiplier\": 2.5,"});
    // And it loads with that value.
    session::Session again(Options());
    EXPECT_FLOAT_EQ(PlayUntilTheHoleMoves(again).speedMultiplier, 2.5f);
}

TEST_F(TuningPanelTest, SaveTellsWhatItCouldNotDo) {
    session::Session session(Options());
    HoleMovement& movement = PlayUntilTheHoleMoves(session);
    render::TuningPanel panel(session.AssetsFolder());
    EXPECT_EQ(panel.Save(), "no object chosen");
    panel.Select(&movement.GetGameObject());
    EXPECT_EQ(panel.Save(), "nothing edited on Hole");
    // The edit must be pending before the file goes, or Save would answer that nothing was edited.
    ASSERT_TRUE(panel.SetNumber("HoleMovement", "speedMultiplier", 3.f));
    // The scene file is gone from under the running level.
    fs::remove(copy.root / levelFile);
    EXPECT_EQ(panel.Save(), levelFile + ": cannot read the file to save into it");
}

}  // namespace
