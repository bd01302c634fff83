/*
 * Checks floating texts from spawning to removal. MakeTemplate turns JSON into a template,
 * FloatingTextSpawner places a copy in the fixture's world, and stepping frames makes it rise,
 * fade and finally destroy itself. Further tests cover a template that lacks the component, how
 * texts of one template avoid each other, and what finding a free spot costs. Expected values are
 * compared exactly, which works because the step and the authored numbers are exact in binary.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/effects/FloatingText.h"
#include "engine/effects/FloatingTextSpawner.h"
#include "engine/effects/TweenAnimation.h"
#include "support/WorldFixture.h"

namespace {

using engine::FloatingText;
using engine::FloatingTextSpawner;

constexpr float dt = 0.125f;

// Takes just the object's JSON and wraps it in the template envelope. The raw literal is made a
// std::string first because two character pointers cannot be added.
engine::Template MakeTemplate(const char* object) {
    engine::Template made;
    made.ReadJson(nlohmann::json::parse(std::string(R"({"type": "Template", "object": )") + object + "}"),
                  engine::FieldContext{"floating.json", nullptr, nullptr});
    return made;
}

class FloatingTextTest : public testing_support::WorldFixture {
protected:
    engine::Template coins = MakeTemplate(R"({"name": "CoinText", "components": [
        { "type": "FloatingText", "text": "Coins!", "format": "+{0} <sprite=0>", "riseSpeed": 2, "lifetime": 0.5 },
        { "type": "TweenAnimation", "kind": "shake", "loops": -1 }]})");
};

TEST_F(FloatingTextTest, ShowsAtThePositionRisesFadesAndDestroysItself) {
    FloatingText* text = FloatingTextSpawner::ShowFloatingText(coins, {1, 2, 3}, 25);
    ASSERT_NE(text, nullptr);
    auto* object = text->Object();
    // The object goes away during the test, so its end is read through this reference; the plain
    // pointers must not be used after the last step.
    engine::Ref<engine::SceneObject> alive(object);
    EXPECT_EQ(text->text, "+25 <sprite=0>");
    EXPECT_EQ(object->Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(object->GetComponent<engine::TweenAnimation>()->kind, engine::TweenAnimationKind::Shake);

    StepFrames(1, dt);
    // One step rises 2 * 0.125 = 0.25 and uses a quarter of the lifetime of 0.5, which leaves an
    // alpha of 0.75.
    EXPECT_EQ(object->Position(), glm::vec3(1, 2.25f, 3));
    EXPECT_EQ(text->Alpha(), 0.75f);
    StepFrames(2, dt);
    EXPECT_EQ(text->Alpha(), 0.25f);
    EXPECT_TRUE(alive);
    // The fourth step brings the age to exactly 0.5, and reaching the lifetime is enough to be
    // destroyed.
    StepFrames(1, dt);
    EXPECT_FALSE(alive);
}

// The template also has a format, which must stay unused when no number is passed.
TEST_F(FloatingTextTest, WithoutANumberTheAuthoredTextShows) {
    EXPECT_EQ(FloatingTextSpawner::ShowFloatingText(coins, {0, 0, 0})->text, "Coins!");
}

TEST_F(FloatingTextTest, ATemplateWithoutAFloatingTextIsAnError) {
    std::vector<engine::LogLine> lines;
    // The handler writes to a local vector by reference, so the subscription must end before that
    // vector does; it is disposed of right after the call being checked.
    auto listening = engine::Log::Lines().Subscribe([&](const engine::LogLine& l) { lines.push_back(l); });
    const auto plain = MakeTemplate(R"({"name": "Plain"})");
    EXPECT_EQ(FloatingTextSpawner::ShowFloatingText(plain, {0, 0, 0}, 3), nullptr);
    listening.Dispose();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].isError);
}

}  // namespace

namespace {

// An unnamed namespace opened again in the same source is the same one, so the fixture, dt and
// MakeTemplate are available here.
TEST_F(FloatingTextTest, TextsOfOneTemplateShownWhileTheLastIsYoungFanOutInsteadOfStacking) {
    const auto plus = MakeTemplate(R"({"name": "Plus", "components": [
        { "type": "FloatingText", "format": "+{0}", "lifetime": 1, "stackSpacing": 0.5 }]})");
    const auto other = MakeTemplate(R"({"name": "Other", "components": [{ "type": "FloatingText", "lifetime": 1, "stackSpacing": 0.5 }]})");
    std::vector<glm::vec3> at;
    // No frame passes between the shows, so all three texts have age zero and compete for one
    // spot.
    for (int i = 0; i < 3; ++i) at.push_back(FloatingTextSpawner::ShowFloatingText(plus, {0, 0, 0}, 1)->Object()->Position());
    EXPECT_EQ(at[0], glm::vec3(0, 0, 0)) << "the first takes the spot itself";
    EXPECT_NE(at[1], at[0]);
    EXPECT_NE(at[2], at[1]);
    EXPECT_NE(at[2], at[0]);
    EXPECT_EQ(FloatingTextSpawner::ShowFloatingText(other, {0, 0, 0})->Object()->Position(), glm::vec3(0, 0, 0))
        << "another template's texts are not in its way";
    StepFrames(5, dt);  // 0.625 s: the earlier ones are past half their life
    EXPECT_EQ(FloatingTextSpawner::ShowFloatingText(plus, {2, 0, 0}, 1)->Object()->Position(), glm::vec3(2, 0, 0));
}

TEST_F(FloatingTextTest, PlacingAShowLooksAtTheYoungTextsOfItsTemplateWhateverElseTheSceneHolds) {
    const auto plus = MakeTemplate(R"({"name": "Plus", "components": [
        { "type": "FloatingText", "format": "+{0}", "lifetime": 1, "stackSpacing": 0.5 }]})");
    // Kept outside the lambda so that a call only adds the objects still lacking to reach its
    // count.
    int fillers = 0;
    // Visits of a show that finds two young texts of its own template among `others` objects,
    // a tenth of them long-lived texts of their own.
    const auto visitsAmong = [&](int others) {
        for (; fillers < others; ++fillers) {
            auto* filler = Make("Filler");
            // A lifetime of 1000 keeps these texts young throughout, so a search through every
            // text in the scene would show up in the count.
            if (fillers % 10 == 0) filler->AddComponent<FloatingText>()->lifetime = 1000;
        }
        for (int i = 0; i < 2; ++i) FloatingTextSpawner::ShowFloatingText(plus, {0, 0, 0}, 1);
        // The counter keeps running, so it is read after the two preparing shows, and the
        // difference belongs to the third show alone.
        const std::size_t before = FloatingTextSpawner::StackingVisits();
        const glm::vec3 at = FloatingTextSpawner::ShowFloatingText(plus, {0, 0, 0}, 1)->Object()->Position();
        EXPECT_NE(at, glm::vec3(0, 0, 0)) << "it still steps aside for the young ones";
        const std::size_t visits = FloatingTextSpawner::StackingVisits() - before;
        // Nine steps are 1.125 s, past the lifetime of 1, so the next call starts without young
        // texts of this template.
        StepFrames(9, dt);  // the three are gone
        return visits;
    };
    // Equal counts mean that the work does not grow with the objects or foreign texts around.
    EXPECT_EQ(visitsAmong(500), visitsAmong(10000));
}

TEST_F(FloatingTextTest, AnAuthoredFadeStartKeepsTheTextWholeUntilThen) {
    const auto held = MakeTemplate(R"({"name": "Held", "components": [{ "type": "FloatingText", "lifetime": 1, "fadeFrom": 0.5 }]})");
    FloatingText* text = FloatingTextSpawner::ShowFloatingText(held, {0, 0, 0});
    // Age 0.5 is exactly where the fade starts, so the text is still whole.
    StepFrames(4, dt);
    EXPECT_EQ(text->Alpha(), 1.f);
    // At age 0.75 half of the stretch from 0.5 to 1 is over, so alpha is 0.5; a fade from birth
    // would give 0.25.
    StepFrames(2, dt);
    EXPECT_EQ(text->Alpha(), 0.5f);
}

}  // namespace
