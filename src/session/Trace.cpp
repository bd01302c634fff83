/*
 * Turns what happens in a run into JSON records and hands each one to a sink. Log lines, bus
 * events, phase and money changes and the input calls all pass through Write, which stamps them
 * and settles the order of their keys. Event payloads come from a table looked up by the event's
 * type. Attach skips services that do not exist yet, so it has to come after they are registered.
 */
#include "session/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/scene/SceneObject.h"
#include "framework/EventBus.h"
#include "framework/GameEvents.h"
#include "framework/extras/PlayerTreasure.h"
#include "framework/ServiceLocator.h"
#include "framework/UpgradeSetup.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/PlayerMoney.h"

namespace session {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;
using nlohmann::json;

namespace {

using Describer = std::function<void(const IEvent&, json&)>;

// Builds one table entry. The unchecked cast to T holds because Describe picks the entry by the
// event's own type, so the function only ever meets a T. Without a payload function the record
// carries just its type name.
template <class T>
std::pair<std::type_index, std::pair<std::string, Describer>> Record(std::function<void(const T&, json&)> payload = {}) {
    return {std::type_index(typeid(T)),
            {engine::SimpleTypeName<T>(), [payload](const IEvent& e, json& out) {
                 if (payload) payload(static_cast<const T&>(e), out);
             }}};
}

// Built on the first call and shared from then on. An event type without an entry is still traced,
// but without its payload.
const std::unordered_map<std::type_index, std::pair<std::string, Describer>>& Records() {
    static const std::unordered_map<std::type_index, std::pair<std::string, Describer>> records = {
        Record<BeforeGameStateChanged>(),
        Record<AfterGameStateChanged>([](const AfterGameStateChanged& e, json& out) {
            out["OldState"] = ToString(e.OldState);
            out["NewState"] = ToString(e.NewState);
        }),
        Record<BeforeInitializeEvent>(),
        Record<AfterInitializeEvent>(),
        Record<UpgradedEvent>([](const UpgradedEvent& e, json& out) {
            // A sender that is null or of another type leaves the field out.
            if (auto* setup = dynamic_cast<UpgradeSetup*>(e.Sender())) out["Sender"] = setup->Path();
        }),
        Record<AllItemsThrowedEvent>(),
        Record<CameraPositionUpdatedEvent>(),
        Record<ItemPouredEvent>([](const ItemPouredEvent& e, json& out) { out["MoneyWorth"] = e.MoneyWorth; }),
        Record<FieldClearedEvent>([](const FieldClearedEvent& e, json& out) {
            out["SecondsSaved"] = e.SecondsSaved;
            out["Bonus"] = e.Bonus;
        }),
        Record<ItemSwallowedEvent>([](const ItemSwallowedEvent& e, json& out) {
            out["ExperienceGained"] = e.ExperienceGained;
            // The key is written even without an item, with null as its value.
            out["SwallowedItem"] = e.SwallowedItem ? json(e.SwallowedItem->Object()->Name()) : json(nullptr);
        }),
        Record<NewTruckRequestedEvent>(),
        Record<TruckPouringFinishedEvent>(
            [](const TruckPouringFinishedEvent& e, json& out) { out["FilledPercent"] = e.FilledPercent; }),
        Record<TruckUsedEvent>([](const TruckUsedEvent& e, json& out) { out["Exploded"] = e.Exploded; }),
        Record<LevelGradedEvent>([](const LevelGradedEvent& e, json& out) {
            out["Target"] = e.Target;
            out["Result"] = e.Result;
            out["Stars"] = e.Stars;
            out["Passed"] = e.Passed;
        }),
        Record<UpgradeEvent>([](const UpgradeEvent& e, json& out) {
            out["UpgradedAttribute"] = e.UpgradedAttribute;
            out["LevelAfterUpgrade"] = e.LevelAfterUpgrade;
        }),
        Record<ResourceAddedToTreasureEvent>([](const ResourceAddedToTreasureEvent& e, json& out) {
            const auto id = e.AddedResource->Id();
            out["AddedResource"] = {{"Id", id ? json(id->Value()) : json(nullptr)}, {"Amount", e.AddedResource->Current()}};
        }),
    };
    return records;
}

}  // namespace

// The sink is in place before the subscription is made, since the callback reaches it through
// Write.
Trace::Trace(Sink sink) : sink(std::move(sink)) {
    subscriptions.Add(engine::Log::Lines().Subscribe([this](const engine::LogLine& line) {
        json out = {{"kind", "log"}, {"text", line.text}};
        if (line.isError) out["level"] = "error";
        Write(out);
    }));
}

// Keeps a reference to the stream, which must therefore outlive the trace. The lambda is created
// before the members are, but it runs only through Write, by which time writeError exists.
Trace::Trace(std::ostream& out, std::string name)
    : Trace([this, &out, name](const nlohmann::ordered_json& line) {
          if (!writeError.empty()) return;
          // Flushing each line makes a failed write show at the line that caused it, and leaves
          // the earlier lines written if the run breaks off.
          out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n' << std::flush;
          if (!out) writeError = name + ": " + (errno ? std::strerror(errno) : "write failed");
      }) {}

// The callbacks hold this trace's address, so they are cut off before its members go.
Trace::~Trace() { subscriptions.Dispose(); }

json Trace::Describe(const IEvent& event) {
    json out;
    // Matches the exact dynamic type: an event derived from a listed type does not find its base's
    // entry, and gets the name the compiler gives it instead.
    auto found = Records().find(std::type_index(typeid(event)));
    if (found == Records().end()) {
        out["type"] = typeid(event).name();
        return out;
    }
    out["type"] = found->second.first;
    found->second.second(event, out);
    return out;
}

// Expects a "kind" in the line; without one the record gets a null there.
void Trace::Write(json line) {
    // Frame and time first; microseconds are plenty and keep the lines short.
    nlohmann::ordered_json full;
    full["frame"] = engine::Time::FrameCount();
    // For example, 1.23456789 becomes 1.234568.
    full["t"] = std::round(engine::Time::Now() * 1e6) / 1e6;
    full["kind"] = line["kind"];
    if (line.contains("type")) full["type"] = line["type"];
    // The remaining fields come in alphabetical order, as the incoming object sorts its keys:
    // LevelAfterUpgrade stands before UpgradedAttribute. A field called "frame" or "t" would
    // replace the stamp.
    for (auto it = line.begin(); it != line.end(); ++it)
        if (it.key() != "kind" && it.key() != "type") full[it.key()] = it.value();
    sink(full);
}

// Each call adds its subscriptions anew, so a second one would write every such record twice.
void Trace::Attach() {
    if (ServiceLocator::HasService<EventBus>())
        subscriptions.Add(ServiceLocator::GetService<EventBus>()->Subscribe([this](const EventPtr& event) {
            json out = {{"kind", "event"}};
            // The merge keeps the kind set above, as Describe never sets that key.
            out.update(Describe(*event));
            Write(out);
        }));
    if (ServiceLocator::HasService<GamePhaseManager>())
        subscriptions.Add(ServiceLocator::GetService<GamePhaseManager>()->ObservePhase().Skip(1).Subscribe(
            [this](Phase phase) { Write({{"kind", "phase"}, {"phase", ToString(phase)}}); }));
    if (ServiceLocator::HasService<PlayerMoney>())
        subscriptions.Add(ServiceLocator::GetService<PlayerMoney>()->ObserveMoney().Skip(1).Subscribe(
            [this](int money) { Write({{"kind", "money"}, {"money", money}}); }));
}

void Trace::Click(const std::string& name, const std::string& result) {
    Write({{"kind", "click"}, {"name", name}, {"result", result}});
}

// The floats are widened to double on the way into JSON, so 0.1 is printed as 0.10000000149011612.
void Trace::Joystick(float horizontal, float vertical) { Write({{"kind", "joystick"}, {"h", horizontal}, {"v", vertical}}); }

void Trace::Finger(const std::string& action, int finger) { Write({{"kind", "finger"}, {"action", action}, {"id", finger}}); }

}  // namespace session
