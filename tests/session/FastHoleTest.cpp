#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/LevelSession.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/Game.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/UpgradableAttributes.h"

namespace {

using namespace GameAssets::Scripts;
using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// Seconds from the start of the collect phase of level 1 until an item of `kind` lying
// `ahead` units straight in front of the hole is swallowed, with the joystick held full
// ahead and `speedLevel` speed upgrades bought; -1 when it is not swallowed within 6 s.
double SecondsToSwallow(int speedLevel, const std::string& kind, float ahead) {
    testing_support::LevelSession run(1);
    auto game = ServiceLocator::GetService<Game>();
    ServiceLocator::GetService<UpgradableAttributes>()->HoleSpeedLevel = static_cast<float>(speedLevel) / 10.f;
    game->LoadLevel();  // the hole reads its speed when it starts
    for (int i = 0; i < 600 && game->CurrentState() != GameState::MainMenu; ++i) run.Run(1);
    run.Run(5);
    auto& scene = *run.session.World().Scenes().ActiveScene();
    auto* hole = scene.Find("Hole");
    // Along x = 0 of level 1 nothing lies between z = -9 and z = 6.
    const glm::vec3 start(0.f, 0.f, -8.f);
    hole->SetPosition(start);
    auto tree = engine::AssetDatabase::Current().Load<engine::Template>("templates/" + kind + ".json");
    engine::SceneObject* item = tree->Instantiate(glm::vec3(0.f, 0.4f, start.z + ahead), glm::quat(1, 0, 0, 0));
    engine::Ref<CollectableItem> target(item->GetComponent<CollectableItem>());
    run.Run(30);  // it settles

    session::ScriptCommand play;
    play.kind = session::ScriptCommand::Kind::Click;
    play.name = "PlayButton";
    run.session.Push(play);
    auto phases = ServiceLocator::GetService<GamePhaseManager>();
    for (int i = 0; i < 60 && phases->CurrentPhase() != Phase::Collect; ++i) run.Run(1);
    session::ScriptCommand stick;
    stick.kind = session::ScriptCommand::Kind::Joystick;
    stick.vertical = 1;
    run.session.Push(stick);
    const double began = run.session.Now();
    for (int i = 0; i < 360; ++i) {
        run.Run(1);
        if (!target || target->Collected()) return run.session.Now() - began;
    }
    return -1;
}

// Over every speed level, the first fruit a hole at its first size can swallow, lying
// five units straight ahead, is swallowed as the hole crosses it at full speed, and never
// later than with fewer speed upgrades.
TEST(FastHole, AFasterHoleNeverSwallowsAnItemAheadLater) {
    for (const char* kind : {"Cherry", "Apple", "Orange", "Plum"}) {
        double slower = -1;
        for (int level = 0; level <= 10; ++level) {
            SCOPED_TRACE(std::string(kind) + " at speed level " + std::to_string(level));
            const double seconds = SecondsToSwallow(level, kind, 5.f);
            ASSERT_GT(seconds, 0) << "swallowed";
            if (slower > 0) {
                EXPECT_LE(seconds, slower);
            }
            slower = seconds;
        }
    }
}

}  // namespace
