#pragma once

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/Template.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiView.h"
#include "framework/UpgradeSetup.h"
#include "game/GameFixture.h"
#include "game/collect/CollectableItem.h"

namespace testing_support {

/// The game's services (start-up hook 1 only, no scene loads) over a world with physics,
/// a '.' decimal separator, and two recorders: every bus record and phase change as
/// short strings (`records`), and every log line (`logLines`).
class ComponentFixture : public GameFixture {
protected:
    using UpgradeSetup = TavixToolbox::Runtime::TavixToolboxAssembly::UpgradeSetup;

    explicit ComponentFixture(float collectSeconds = 30) : GameFixture(3, collectSeconds), separator(engine::DecimalSeparator()) {
        engine::SetDecimalSeparator('.');
        world.AddSystem(&physics);
        config->ConfigureAfterAssembliesLoaded();
        bus()->Subscribe([this](const TavixToolbox::Runtime::TavixToolboxAssembly::EventPtr& e) { records.push_back(Describe(*e)); });
        phases()->ObservePhase().Skip(1).Subscribe(
            [this](GameAssets::Scripts::Phase p) { records.push_back("phase " + GameAssets::Scripts::ToString(p)); });
        logging = engine::Log::Lines().Subscribe([this](const engine::LogLine& line) { logLines.push_back(line.text); });
    }
    ~ComponentFixture() override {
        logging.Dispose();
        engine::SetDecimalSeparator(separator);
    }

    std::shared_ptr<GameAssets::Scripts::UpgradableAttributes> attributes() {
        return Locator::GetService<GameAssets::Scripts::UpgradableAttributes>();
    }

    /// An upgrade definition of `property`: each purchase adds increase ÷ dividend.
    static std::shared_ptr<UpgradeSetup> MakeUpgrade(const std::string& property, int increase = 1, int dividend = 10, int cost = 0) {
        auto setup = std::make_shared<UpgradeSetup>();
        setup->property = property;
        setup->increasePerUpgrade = increase;
        setup->increaseDividend = dividend;
        setup->cost = cost;
        return setup;
    }

    /// A template read from the JSON of its object tree.
    static std::shared_ptr<engine::Template> MakeTemplate(const std::string& object) {
        auto made = std::make_shared<engine::Template>();
        made->ReadJson(nlohmann::json::parse(R"({"type": "Template", "object": )" + object + "}"),
                       engine::FieldContext{"test-template.json", nullptr, nullptr});
        return made;
    }

    /// An item as the levels author them: tag "CollectableItem", layer 8, a CollectableItem,
    /// a Rigidbody (no gravity, so it stays where a test puts it) and a SphereCollider.
    engine::SceneObject* MakeItem(const std::string& name, glm::vec3 position, int expWorth = 1, bool nonThrowable = false) {
        auto* item = Make(name);
        item->SetTag("CollectableItem");
        item->SetLayer(8);
        item->SetPosition(position);
        auto* collectable = item->AddComponent<GameAssets::Scripts::CollectableItem>();
        collectable->expWorth = expWorth;
        collectable->isNonThrowable = nonThrowable;
        item->AddComponent<engine::Rigidbody>()->useGravity = false;
        item->AddComponent<engine::SphereCollider>()->radius = 0.25f;
        return item;
    }

    /// The log lines from `from` on that begin with one of `prefixes`.
    std::vector<std::string> LogsSince(std::size_t from, const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < logLines.size(); ++i)
            for (const auto& prefix : prefixes)
                if (logLines[i].rfind(prefix, 0) == 0) {
                    out.push_back(logLines[i]);
                    break;
                }
        return out;
    }

    engine::PhysicsWorld physics;
    std::vector<std::string> logLines;

private:
    rx::Subscription logging;
    char separator;
};

/// Adds a UI view to `object` that starts hidden (its fields are set before it wakes).
inline engine::UiView* AddHiddenView(engine::SceneObject* object, float showSeconds, float hideSeconds, float autoHideAfter = 0) {
    auto made = std::make_unique<engine::UiView>();
    made->startVisible = false;
    made->showDuration = showSeconds;
    made->hideDuration = hideSeconds;
    made->autoHideAfter = autoHideAfter;
    return static_cast<engine::UiView*>(object->Attach(std::move(made)));
}

/// Each value written with `digits` decimals ("0.500"), so that sequences of floats compare
/// as a whole without tripping over the last bit.
inline std::vector<std::string> Rounded(const std::vector<float>& values, int digits = 4) {
    std::vector<std::string> out;
    for (float v : values) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", digits, std::abs(v) < 0.5 * std::pow(10.0, -digits) ? 0.0 : static_cast<double>(v));
        out.emplace_back(text);
    }
    return out;
}

/// `actual` within `tolerance` of `expected` on every axis.
inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    const glm::vec3 error = glm::abs(actual - expected);
    if (error.x <= tolerance && error.y <= tolerance && error.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
                                         << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace testing_support
