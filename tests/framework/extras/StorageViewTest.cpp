/*
 * Checks a view that lists a player's resources as rows, and the rows themselves, against the row
 * template and resource setups in the game's asset folder. The tests change a treasure and then
 * read the shown names, amounts and icons back from the row components. The fixture registers its
 * treasure as a service before a view exists, and a view needs one stepped frame before it lists
 * anything; later changes show without another frame. Logged errors are collected so that their
 * exact text can be compared.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/UiRect.h"
#include "framework/extras/PlayerStorageView.h"
#include "framework/extras/PlayerTreasure.h"
#include "../FrameworkFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// The demo's resource kinds (Gold, Gem, Wood, Stone) and storage row from the game's assets.
class StorageViewTest : public testing_support::FrameworkFixture {
protected:
    StorageViewTest() : assets(HOLE_ASSETS_DIR), treasure(std::make_shared<PlayerTreasure>()) {
        Locator::AddService<PlayerTreasure>(treasure);
        errors = engine::Log::Lines().Subscribe([this](const engine::LogLine& line) {
            if (line.isError) errorLines.push_back(line.text);
        });
    }
    // The log callback captures this fixture, so the subscription must end before the members it
    // writes to are gone.
    ~StorageViewTest() override { errors.Dispose(); }

    PlayerStorageView* MakeView() {
        auto* list = Make("List");
        container = list->AddComponent<engine::UiRect>();
        auto* view = Make("View")->AddComponent<PlayerStorageView>();
        // The template and container can be set after the component is added because the view
        // makes its rows on the first frame.
        view->dynamicPlayerStorageItemTemplate = assets.Load<engine::Template>("templates/StorageRow.json");
        view->container = container;
        return view;
    }
    /// "Name=Amount" of every row, in order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // Every child of the container must be a row made from the template, as the component is
        // used without a null check.
        for (auto* row : container->Object()->Children()) {
            auto* item = row->GetComponent<DynamicPlayerStorageItem>();
            rows.push_back(item->productName->text + "=" + item->productAmount->text);
        }
        return rows;
    }
    static IdPtr Named(const char* name) { return Id::From(name); }

    engine::AssetDatabase assets;
    std::shared_ptr<PlayerTreasure> treasure;
    engine::UiRect* container = nullptr;
    rx::Subscription errors;
    std::vector<std::string> errorLines;
};

TEST_F(StorageViewTest, ListsHeldResourcesInOrderThenEachLaterOneAtTheEnd) {
    treasure->Add(Named("Wood"), 4);
    treasure->Add(Named("Gold"), 10);
    treasure->Add(Named("Gem"), 1);
    MakeView();
    EXPECT_TRUE(Rows().empty()) << "rows are made on the first frame";
    StepFrames(1);
    // The shown name comes from the resource's setup, so the id Gem reads as Gems.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Wood=4", "Gold=10", "Gems=1"}));

    treasure->Add(Named("Stone"), 2);
    treasure->Add(Named("Gold"), 5);
    // Gold keeps its second place and goes from 10 to 15, while Stone is appended, both without
    // another frame.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Wood=4", "Gold=15", "Gems=1", "Stone=2"}));
}

TEST_F(StorageViewTest, IconsComeFromTheSetupAndAmountsFollowAtOnce) {
    MakeView();
    StepFrames(1);
    treasure->Add(Named("Gem"), 3);
    auto* item = container->Object()->Children().at(0)->GetComponent<DynamicPlayerStorageItem>();
    EXPECT_EQ(item->icon->sprite->Path(), "sprites/Gem.json");
    EXPECT_EQ(item->productAmount->text, "3");
    treasure->Remove(Named("Gem"), 1);
    EXPECT_EQ(item->productAmount->text, "2");
}

TEST_F(StorageViewTest, ASetupWithoutAnIconKeepsTheAuthoredImage) {
    auto* row = assets.Load<engine::Template>("templates/StorageRow.json")->Instantiate();
    auto* item = row->GetComponent<DynamicPlayerStorageItem>();
    // Kept as a copy, to compare with whatever sprite the icon has after Setup.
    const std::string authored = item->icon->sprite->Path();
    const ResourceSetup setup;  // no icon
    rx::ReactiveProperty<std::int32_t> amount{7};
    item->Setup(setup, amount.AsObservable());
    EXPECT_EQ(item->icon->sprite->Path(), authored);
    EXPECT_EQ(item->productAmount->text, "7");
}

TEST_F(StorageViewTest, AStaticRowAddsAMissingResourceAndAListeningViewListsIt) {
    MakeView();
    StepFrames(1);
    auto* fixed = Make("Fixed");
    auto* label = Make("Amount")->AddComponent<engine::TextLabel>();
    // The id and the label are set before Attach, because the row acts on them while it is being
    // attached: the label reads 0 with no frame stepped.
    auto row = std::make_unique<StaticPlayerStorageItem>();
    row->ResourceId = assets.Load<Id>("ids/Wood.json");
    row->productAmount = label;
    fixed->Attach(std::move(row));
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(Rows(), std::vector<std::string>{"Wood=0"});
}

TEST_F(StorageViewTest, WithoutATreasureTheViewStillListsLaterResources) {
    Locator::Reset();
    // The reset drops the bus along with the treasure, so the bus is put back.
    Locator::AddService<EventBus>(bus);
    MakeView();
    StepFrames(1);
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_EQ(errorLines[0], "Service type not found: PlayerTreasure");
    // This treasure is never registered, so the row below shows that the view hears of additions
    // without going through the service.
    PlayerTreasure later;
    later.Add(Named("Gold"), 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Gold=1"});
}

TEST_F(StorageViewTest, AResourceWithoutASetupIsReportedAndGetsNoRow) {
    MakeView();
    StepFrames(1);
    treasure->Add(Named("Unobtainium"), 1);
    EXPECT_TRUE(Rows().empty());
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_EQ(errorLines[0], "No resource setup in \"ResourceSetups\" shows the resource \"Unobtainium\"");
}

}  // namespace
