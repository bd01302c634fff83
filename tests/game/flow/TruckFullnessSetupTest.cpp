/*
 * Writes small JSON assets with three fill thresholds and checks that descending or equal values
 * load, while a rise between neighbours fails with a message naming the file and the rule.
 */
#include <gtest/gtest.h>

#include "engine/assets/LoadError.h"
#include "game/flow/TruckFullnessSetup.h"
#include "support/TempAssets.h"

namespace {

using GameAssets::Scripts::TruckFullnessSetup;

TEST(TruckFullnessSetup, TheThresholdsMustDescendWhenAuthored) {
    struct Case {
        const char* name;
        const char* thresholds;
        bool loads;
    };
    // The last two cases each break one neighbouring pair, 60 below 70 and then 30 below 40; three
    // equal values show that the comparison is not strict.
    const Case cases[] = {
        {"descending", R"("minPerfectStatus": 90, "minSoCloseStatus": 70, "minGoOnStatus": 40)", true},
        {"all equal", R"("minPerfectStatus": 50, "minSoCloseStatus": 50, "minGoOnStatus": 50)", true},
        {"so close above perfect", R"("minPerfectStatus": 60, "minSoCloseStatus": 70, "minGoOnStatus": 40)", false},
        {"go on above so close", R"("minPerfectStatus": 90, "minSoCloseStatus": 30, "minGoOnStatus": 40)", false},
    };
    testing_support::TempAssets assets("truck-grades");
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "config/Grades" + std::to_string(file++) + ".json";
        assets.Write(path, std::string(R"({"type": "TruckFullnessSetup", )") + c.thresholds + "}");
        // Stays empty when the load succeeds, so one comparison covers both outcomes, including a
        // bad asset that throws nothing.
        std::string error;
        try {
            assets.database.Load<TruckFullnessSetup>(path);
        } catch (const engine::LoadError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.loads ? ""
                                 : path + ": /: the thresholds must descend: minPerfectStatus ≥ minSoCloseStatus ≥ minGoOnStatus");
    }
}

}  // namespace
