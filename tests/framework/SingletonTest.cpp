/*
 * Checks the life of a component that makes its own holder object in the active scene when asked
 * for an instance. The tests ask for the instance, destroy its object and step frames, because a
 * destruction counts only from the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "framework/Singleton.h"
#include "support/WorldFixture.h"

namespace singleton_test {

using TavixToolbox::Runtime::TavixToolboxAssembly::SceneSingleton;

// The holder object is named after the full type name, so renaming this type or its namespace
// changes the text that Holders looks for.
struct Solo : engine::Component, SceneSingleton<Solo> {
    HOLE_COMPONENT(Solo)
};

class SceneSingletonTest : public testing_support::WorldFixture {
protected:
    // Counts by name, so a Solo on an object with another name is left out, as are holders already
    // destroyed.
    int Holders() {
        int count = 0;
        for (auto& object : world.Scenes().ActiveScene()->Objects())
            if (object->Name() == "singleton_test.Solo_Singleton" && !object->IsDestroyed()) ++count;
        return count;
    }
};

TEST_F(SceneSingletonTest, MakesOneHolderAndServesItWhileItLives) {
    Solo* first = Solo::Instance();
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_EQ(Holders(), 1);
    EXPECT_EQ(first->Object()->Name(), "singleton_test.Solo_Singleton");
    StepFrames(1);
    EXPECT_EQ(Solo::Instance(), first);
    // The step that follows completes the destruction, so the holder is gone before the test ends.
    engine::SceneObject::Destroy(first->Object());
    StepFrames(1);
}

// Destroyed counts from the end of the frame, here as everywhere: in the frame of the
// Destroy the dying instance still serves, and no second holder is made beside it.
TEST_F(SceneSingletonTest, ADestroyedInstanceServesUntilTheEndOfItsFrameThenAnotherIsMade) {
    Solo* first = Solo::Instance();
    StepFrames(1);
    engine::SceneObject::Destroy(first->Object());
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_EQ(Holders(), 1);
    StepFrames(1);
    Solo* second = Solo::Instance();
    EXPECT_NE(second, nullptr);
    // The first holder is gone by now, so the count stays at 1 instead of rising to 2.
    EXPECT_EQ(Holders(), 1);
    engine::SceneObject::Destroy(second->Object());
    StepFrames(1);
}

TEST_F(SceneSingletonTest, AnInactiveComponentIsNotFoundAndANewOneIsMadeBesideIt) {
    auto* sleeping = Make("sleeping");
    sleeping->AddComponent<Solo>();
    // Makes the only Solo in the scene inactive, so the request below has to pass it over and
    // build a holder.
    sleeping->SetActive(false);
    Solo* found = Solo::Instance();
    EXPECT_NE(found->Object(), sleeping);
    // The sleeping object has its own name and is not counted, so the 1 is the new holder.
    EXPECT_EQ(Holders(), 1);
    engine::SceneObject::Destroy(found->Object());
    StepFrames(1);
}

}  // namespace singleton_test
