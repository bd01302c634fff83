/*
 * Places the HUD of every level on six window shapes and checks that elements shown together stay
 * on the screen and apart. A level is loaded once, and its rectangles are then worked out anew for
 * each shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "render/ui/PauseButton.h"
#include "render/ui/ScreenLayout.h"
#include "session/LevelSession.h"

namespace {

// Strict comparisons: rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not
// overlap.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The right and bottom edges may pass the screen by half a unit, which absorbs rounding; the left
// and top get no such slack.
bool Inside(const engine::ScreenRect& r, const render::ScreenLayout& layout) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= layout.Width() + 0.5f && r.y + r.height <= layout.Height() + 0.5f;
}

// Every level's HUD on phones and in landscape: what shows together in a phase (and the
// window's pause button) never overlaps, and stays on the screen.
TEST(HudLayout, WhatShowsTogetherNeverOverlapsOnAnyShape) {
    // Elements are compared only within a group, so two from different phases may share a place.
    const std::vector<std::vector<std::string>> together = {
        {"TimerHud", "CollectBars", "MoneyHud"},         // collecting
        {"CollectBars", "ThrowsLeft", "TruckMoneyPanel", "TruckFillPanel", "MoneyHud"},  // pouring
        {"LevelTitle", "LevelName", "UpgradeMenu", "PlayButton", "MoneyHud"},  // the main menu
    };
    const std::pair<float, float> shapes[] = {{720, 1560}, {1080, 2400}, {405, 720}, {1080, 1920}, {1280, 720}, {1024, 768}};
    const int levels = testing_support::LevelSession::LevelCount();
    for (int level = 1; level <= levels; ++level) {
        testing_support::LevelSession run(level);
        auto* scene = run.session.World().Scenes().ActiveScene();
        for (const auto& [width, height] : shapes) {
            const render::ScreenLayout layout(width, height);
            const engine::ScreenRect pause = render::PauseButton().Rect(layout);
            for (const auto& group : together) {
                // The pause button goes in first and is therefore checked against every element of
                // the group.
                std::vector<std::pair<std::string, engine::ScreenRect>> placed{{"the pause button", pause}};
                for (const auto& name : group) {
                    auto* object = scene->Find(name);
                    // A missing name ends the test before the pointer is used below.
                    ASSERT_NE(object, nullptr) << name;
                    placed.emplace_back(name, layout.Place(*object->GetComponent<engine::UiRect>()));
                }
                for (std::size_t i = 0; i < placed.size(); ++i) {
                    SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(int(width)) + "x" + std::to_string(int(height)) +
                                 ": " + placed[i].first);
                    EXPECT_TRUE(Inside(placed[i].second, layout));
                    // Starting at i + 1 takes each pair once: the five pouring elements and the
                    // button make 15 pairs.
                    for (std::size_t j = i + 1; j < placed.size(); ++j)
                        EXPECT_FALSE(Overlap(placed[i].second, placed[j].second)) << "overlaps " << placed[j].first;
                }
            }
        }
    }
}

}  // namespace
