/*
 * Gathers one LevelRecord from bus events, money changes and phase changes, and writes it out when
 * the next level begins to load. The constructor puts out the CSV header and Attach subscribes;
 * from then on the handlers fill the shared `record`. BeginPlay notes the state of the level at
 * the start, RecordItemsLeft the items lying at the end of the collect phase, and Write adds the
 * totals, emits the record and starts a fresh one. What is bought in the menu before play
 * therefore lands in the record of the level that follows.
 */
#include "session/LevelSummary.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Saturate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"
#include "framework/EventBus.h"
#include "framework/GameEvents.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "framework/UpgradeSetup.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/HoleLevel.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/LevelGoal.h"
#include "game/flow/PlayedLevels.h"
#include "game/flow/PlayerMoney.h"
#include "game/flow/TruckFullnessSetup.h"
#include "game/menus/UpgradeButton.h"
#include "session/LoadedComponents.h"

namespace session {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

LevelSummary::LevelSummary(std::ostream* text, std::ostream* csv, std::function<void(const LevelRecord&)> left)
    : text(text), csv(csv), left(std::move(left)) {
    // Flushed at once, so the header is in the output even when the run ends before a level is
    // left.
    if (csv) *csv << CsvHeader() << '\n' << std::flush;
}

void LevelSummary::Attach() {
    auto bus = ServiceLocator::GetService<EventBus>();
    subscriptions.Add(bus->AsObservable<ItemSwallowedEvent>().Subscribe([this](const std::shared_ptr<const ItemSwallowedEvent>& e) {
        // The count rises even when the event carries no item; worth and kind need the item
        // itself.
        ++record.swallowed;
        if (e->SwallowedItem) {
            record.swallowedWorth += e->SwallowedItem->MoneyWorth();
            // Erasing a name that is already gone does nothing, so the second swallowed item of a
            // kind needs no check.
            record.kindsLeft.erase(e->SwallowedItem->Object()->Name());
        }
        played = true;
    }));
    subscriptions.Add(bus->AsObservable<ItemPouredEvent>().Subscribe([this](const std::shared_ptr<const ItemPouredEvent>& e) {
        ++record.landed;
        record.landedWorth += e->MoneyWorth;
    }));
    subscriptions.Add(bus->AsObservable<TruckPouringFinishedEvent>().Subscribe(
        [this](const std::shared_ptr<const TruckPouringFinishedEvent>& e) {
            // Fill and grade are pushed as a pair: TextLine reads `grades[i]` for every index of
            // `fills`, so the two lists must keep the same length.
            const auto& grades = *ServiceLocator::GetService<TruckFullnessStatus>()->Setup;
            record.fills.push_back(e->FilledPercent);
            record.grades.push_back(ToString(grades.Grade(e->FilledPercent)));
        }));
    // Without this event stars and result stay at -1, which the writers take as "no goal" and
    // leave out.
    subscriptions.Add(bus->AsObservable<LevelGradedEvent>().Subscribe([this](const std::shared_ptr<const LevelGradedEvent>& e) {
        record.stars = e->Stars;
        record.failed = !e->Passed;
        record.result = e->Result;
    }));
    subscriptions.Add(bus->AsObservable<UpgradeEvent>().Subscribe([this](const std::shared_ptr<const UpgradeEvent>& e) {
        // Kept beside the record, not in it, because upgrade levels last from level to level while
        // the record is reset; Write copies the map in.
        upgradeLevels[e->UpgradedAttribute] = e->LevelAfterUpgrade;
        record.purchases.push_back(e->UpgradedAttribute + " " + std::to_string(e->LevelAfterUpgrade));
    }));
    // The baseline is set before the money is observed; otherwise the first change would be
    // measured from 0 and count the whole balance as paid.
    auto playerMoney = ServiceLocator::GetService<PlayerMoney>();
    // Kept progress is loaded by now: its money is where the first level starts.
    money = moneyAtStart = playerMoney->CurrentMoney();
    subscriptions.Add(playerMoney->ObserveMoney().Subscribe([this](int amount) {
        // Widened before subtracting, since the difference of two ints may not fit an int. From
        // 100 to 130 adds 30 to `paid`, then down to 90 adds 40 to `spent`, and Write reports -10
        // earned. A repeated amount gives 0 and adds nothing.
        const std::int64_t change = std::int64_t{amount} - money;
        if (change > 0) record.paid = engine::SaturatedInt(record.paid + change);
        if (change < 0) record.spent = engine::SaturatedInt(record.spent - change);
        money = amount;
    }));
    // The items still lying go when the pour begins: where they lay is read when the collect ends.
    subscriptions.Add(ServiceLocator::GetService<GamePhaseManager>()
                          ->ObservePhase()
                          .Filter([](Phase phase) { return phase == Phase::CollectEnded; })
                          .Subscribe([this](Phase) { RecordItemsLeft(); }));
    // `played` keeps a load with no play before it, such as the first one, from writing an empty
    // record.
    subscriptions.Add(bus->AsObservable<AfterGameStateChanged>().Subscribe([this](const std::shared_ptr<const AfterGameStateChanged>& e) {
        if (e->NewState == GameState::InGame) BeginPlay();
        if (e->NewState == GameState::LoadingLevel && played) Write();
    }));
}

void LevelSummary::BeginPlay() {
    played = true;
    // These values are read at the start of play and kept in the record, so Write need not ask for
    // them when the next level is already on its way.
    record.level = ServiceLocator::GetService<SceneBasedGameLevels>()->CurrentSceneIndex();
    record.number = ServiceLocator::GetService<PlayedLevels>()->LevelNumber.Value();
    if (auto* scene = engine::World::Current().Scenes().ActiveScene()) {
        // Takes the last path part without its extension, so "scenes/Market.json" would give
        // "Market". With no active scene both names stay empty.
        record.scene = std::filesystem::path(scene->Name()).stem().string();
        auto* name = scene->Find("LevelName");
        auto* label = name ? name->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
        record.title = label ? label->text : record.scene;
    }
    record.items = CollectableItem::ItemCountOnScene();
    // Every kind a player could swallow starts as left; its first swallowed item takes it off.
    ForEachLoaded<CollectableItem>(engine::World::Current(), false, [this](engine::SceneObject& object, CollectableItem& item) {
        // Obstacles are left out, as are items already collected, whose kind would otherwise be
        // listed as untouched.
        if (!item.IsObstacle() && !item.Collected()) record.kindsLeft.insert(object.Name());
    });
    ForEachLoaded<LevelGoal>(engine::World::Current(), false, [this](engine::SceneObject&, LevelGoal& goal) {
        if (goal.HasTarget()) record.oneStar = goal.oneStar;
    });
    // Set before the hole is observed, because the handler below subtracts it to get the play
    // time.
    playStarted = engine::World::Current().Scheduler().Time();
    // The hole's level as it grows, and when it first reaches its maximum; the hole goes with its level.
    ForEachLoaded<HoleLevel>(engine::World::Current(), false, [this](engine::SceneObject&, HoleLevel& hole) {
        // Must be in place before subscribing: the handler compares with it, and against the
        // default 0 a level of 0 would already pass as the maximum.
        record.maxHoleLevel = hole.maxLevel;
        subscriptions.Add(hole.currentLevel.AsObservable()
                              .Subscribe([this](int level) {
                                  record.holeLevel = level;
                                  // The test for a negative value lets only the first arrival set
                                  // the time. With play started at 12 s and the maximum reached at
                                  // 42 s it stores 30, and later notifications leave it alone.
                                  if (level >= record.maxHoleLevel && record.maxLevelSeconds < 0)
                                      record.maxLevelSeconds = engine::World::Current().Scheduler().Time() - playStarted;
                              })
                              .AddTo(*hole.Object()));
    });
}

void LevelSummary::RecordItemsLeft() {
    // Emptied first, so a second end of the collect phase replaces the positions and doesn't add
    // to them.
    record.leftAt.clear();
    ForEachLoaded<CollectableItem>(engine::World::Current(), false, [this](engine::SceneObject& object, CollectableItem& item) {
        if (item.IsObstacle() || item.Collected()) return;
        const glm::vec3 p = object.Position();
        // Height is dropped; the pair holds x and z.
        record.leftAt.emplace_back(p.x, p.z);
    });
}

void LevelSummary::Write() {
    record.played += 1;
    // Net change since the last record was written, so it can be negative when purchases outweigh
    // the pay.
    record.moneyEarned = money - moneyAtStart;
    record.money = money;
    record.upgradeLevels = upgradeLevels;
    record.seconds = engine::World::Current().Scheduler().Time() - playStarted;
    // The level is still loaded: its menu's prices are read before it goes.
    ForEachLoaded<UpgradeButton>(engine::World::Current(), false, [this](engine::SceneObject&, UpgradeButton& upgrade) {
        // Keyed by the upgraded property, the same key CsvRow looks up. A button without a setup
        // has no key and is skipped.
        if (upgrade.UpgradeSetup) record.upgradePrices[upgrade.UpgradeSetup->Property()] = upgrade.MultipliedCost();
    });
    if (text) *text << TextLine(record) << '\n' << std::flush;
    if (csv) *csv << CsvRow(record) << '\n' << std::flush;
    if (left) left(record);

    // The running number is the one value carried over the reset, so the next record counts on
    // from it. The local hides the member of the same name, hence `this->played` below.
    const int played = record.played;
    record = LevelRecord{};
    record.played = played;
    // The next level's earnings start from here, which counts the coming menu's purchases against
    // that level.
    moneyAtStart = money;
    this->played = false;
}

std::string LevelSummary::TextLine(const LevelRecord& r) {
    std::ostringstream out;
    out << "level " << r.number << " (" << r.title << "): " << r.swallowed << " items swallowed, " << r.landed
        << " landed in trucks (worth " << r.landedWorth << " of " << r.swallowedWorth << "), " << r.fills.size() << " trucks";
    // The first entry opens the bracket and the last closes it; a single truck does both, and with
    // no trucks no bracket appears.
    for (std::size_t i = 0; i < r.fills.size(); ++i)
        out << (i == 0 ? " (" : ", ") << engine::Format("{0:F0}% {1}", r.fills[i], r.grades[i]) << (i + 1 == r.fills.size() ? ")" : "");
    // A failed level shows no stars even if some were recorded.
    if (r.failed) out << ", LEVEL FAILED";
    else if (r.stars >= 0) out << ", " << r.stars << (r.stars == 1 ? " star" : " stars");
    out << ", paid " << r.paid << ", spent " << r.spent << " (total " << r.money << ")";
    for (std::size_t i = 0; i < r.purchases.size(); ++i) out << (i == 0 ? ", bought " : ", ") << r.purchases[i];
    return out.str();
}

// The names must stay in the order in which CsvRow writes its values; nothing in the code ties the
// two together.
std::string LevelSummary::CsvHeader() {
    return "played,level,scene,items,swallowed,hole_level,max_hole_level,trucks,fills,grades,money_earned,money,"
           "purchases,speed_level,size_level,time_level,speed_price,size_price,time_price,seconds,swallowed_worth,landed,landed_worth,"
           "stars,failed,result,one_star,max_level_seconds,kinds_left,left_at";
}

std::string LevelSummary::CsvRow(const LevelRecord& r) {
    // Puts a list into one CSV field by parting its values with spaces: fills of 80 and 55.5
    // become "80.0 55.5". An empty list gives an empty field.
    auto joined = [](const auto& values, auto&& describe) {
        std::string text;
        for (const auto& value : values) text += (text.empty() ? "" : " ") + describe(value);
        return text;
    };
    // The fallback tells two cases apart: a level that is not in the map is written as 0, a price
    // that is not there as an empty field, since 0 would read as free.
    auto of = [](const std::map<std::string, int>& values, const std::string& key, const char* otherwise) {
        auto found = values.find(key);
        return found == values.end() ? std::string(otherwise) : std::to_string(found->second);
    };
    std::ostringstream out;
    out << r.played << ',' << r.level << ',' << r.scene << ',' << r.items << ',' << r.swallowed << ',' << r.holeLevel << ','
        << r.maxHoleLevel << ',' << r.fills.size() << ',' << joined(r.fills, [](float f) { return engine::Format("{0:F1}", f); }) << ','
        << joined(r.grades, [](const std::string& g) { return g; }) << ',' << r.moneyEarned << ',' << r.money << ','
        << joined(r.purchases, [](const std::string& p) {
               std::string s = p;
               for (char& c : s) if (c == ' ') c = ':';
               return s;
           })
        << ',' << of(r.upgradeLevels, "HoleSpeedLevel", "0") << ',' << of(r.upgradeLevels, "HoleSizeLevel", "0") << ','
        << of(r.upgradeLevels, "CollectPhaseTimeLevel", "0") << ',' << of(r.upgradePrices, "HoleSpeedLevel", "") << ','
        << of(r.upgradePrices, "HoleSizeLevel", "") << ',' << of(r.upgradePrices, "CollectPhaseTimeLevel", "") << ','
        << engine::Format("{0:F2}", r.seconds) << ',' << r.swallowedWorth << ',' << r.landed << ',' << r.landedWorth << ','
        << (r.stars >= 0 ? std::to_string(r.stars) : "") << ',' << (r.failed ? 1 : 0) << ','
        << (r.result >= 0 ? engine::Format("{0:F3}", r.result) : "") << ','
        << (r.oneStar >= 0 ? engine::Format("{0:F3}", r.oneStar) : "") << ','
        << (r.maxLevelSeconds >= 0 ? engine::Format("{0:F2}", r.maxLevelSeconds) : "") << ','
        << joined(r.kindsLeft, [](const std::string& kind) { return kind; }) << ','
        << joined(r.leftAt, [](const std::pair<float, float>& at) { return engine::Format("{0:F1}:{1:F1}", at.first, at.second); });
    return out.str();
}

}  // namespace session
