#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "session/Options.h"
#include "session/Session.h"
#include "sound/GameSoundCues.h"

namespace {

using sound::Cue;
using sound::CueEvent;

TEST(GameSoundCuesTest, SmallItemsPopHigherThanLargeOnes) {
    struct Case {
        float radius;
        int variant;
    };
    for (const Case c : {Case{0.1f, 0}, Case{0.22f, 0}, Case{0.25f, 1}, Case{0.3f, 2}, Case{0.4f, 3}, Case{0.45f, 3}, Case{2.f, 4}}) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(sound::GameSoundCues::PopVariantFor(c.radius), c.variant);
    }
}

// The demo plays level 1 to the end (swallowing, levelling up, four trucks), goes on to
// level 2 and buys an upgrade there: every cue but the burst has its moment.
TEST(GameSoundCuesTest, TheDemoLevelIsHeardMomentByMoment) {
    session::Options options;
    options.headless = true;
    options.summary = true;  // no trace on standard output
    options.script = HOLE_SOURCE_DIR "/scripts/demo.script";
    session::Session run(options);
    run.Start();
    std::vector<CueEvent> heard;
    std::map<Cue, int> count;
    {
        sound::GameSoundCues cues(run.World(), [&](const CueEvent& e) {
            heard.push_back(e);
            ++count[e.cue];
        });
        while (!run.Finished()) run.Step(static_cast<float>(options.fixedDt));
    }

    EXPECT_EQ(count[Cue::Click], 4) << "play, next level, upgrade and play again";
    // The summary of this demo: 48 items swallowed, every one of them thrown.
    EXPECT_EQ(count[Cue::Pop], 48);
    EXPECT_EQ(count[Cue::Whoosh], 48);
    EXPECT_GE(count[Cue::Thud], 20);
    EXPECT_GE(count[Cue::LevelUp], 1);
    EXPECT_EQ(count[Cue::Tick], 5) << "one tick at each of the last five seconds";
    EXPECT_EQ(count[Cue::TimesUp], 1);
    EXPECT_EQ(count[Cue::Coins], 4) << "one payout per truck";
    EXPECT_EQ(count[Cue::Purchase], 1);
    EXPECT_EQ(count[Cue::LevelComplete], 1);
    EXPECT_EQ(count[Cue::Burst], 0);
    // Level 1 holds cherries and plums, apples, and melons: each size pops at its own pitch.
    std::set<int> variants;
    for (const CueEvent& e : heard)
        if (e.cue == Cue::Pop) variants.insert(e.variant);
    EXPECT_EQ(variants, (std::set<int>{sound::GameSoundCues::PopVariantFor(0.15f), sound::GameSoundCues::PopVariantFor(0.25f),
                                       sound::GameSoundCues::PopVariantFor(0.65f)}));

    // The ticks come in the countdown's last seconds, before the horn.
    std::vector<Cue> order;
    for (const CueEvent& e : heard)
        if (e.cue == Cue::Tick || e.cue == Cue::TimesUp || e.cue == Cue::Whoosh) order.push_back(e.cue);
    ASSERT_GE(order.size(), 7u);
    EXPECT_EQ(std::vector<Cue>(order.begin(), order.begin() + 7),
              (std::vector<Cue>{Cue::Tick, Cue::Tick, Cue::Tick, Cue::Tick, Cue::Tick, Cue::TimesUp, Cue::Whoosh}));
}

// Only the pour throws: items leaving the collected count when the level restarts are not
// thrown, and a countdown stopped by the restart does not sound the horn.
TEST(GameSoundCuesTest, ARestartWhileCollectingIsHeardAsNeitherThrowsNorTimesUp) {
    const auto script = std::filesystem::path(testing::TempDir()) / ("hole-cues-" + std::to_string(getpid()) + ".script");
    // The steering swallows level 1's apples; the restart comes long before time is up.
    std::ofstream(script) << "at 0.5 click PlayButton\nat 0.6 joystick -0.7 0.7\nat 5.5 restart\nat 8 quit\n";
    session::Options options;
    options.headless = true;
    options.summary = true;
    options.script = script.string();
    session::Session run(options);
    run.Start();
    std::map<Cue, int> count;
    {
        sound::GameSoundCues cues(run.World(), [&](const CueEvent& e) { ++count[e.cue]; });
        while (!run.Finished()) run.Step(static_cast<float>(options.fixedDt));
    }
    std::filesystem::remove(script);
    EXPECT_GT(count[Cue::Pop], 0) << "nothing was swallowed before the restart";
    EXPECT_EQ(count[Cue::Whoosh], 0) << "items leaving the count on a restart are heard as throws";
    EXPECT_EQ(count[Cue::Thud], 0);
    EXPECT_EQ(count[Cue::TimesUp], 0) << "the restart is heard as time's up";
}

}  // namespace
