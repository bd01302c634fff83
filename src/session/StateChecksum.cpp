/*
 * Folds the game's state into one 64-bit number, word by word: first the values of the services,
 * then the positions of the loaded objects. The result depends on the order of the words, so two
 * runs can only agree if they visit their objects in the same sequence. A service that does not
 * exist adds no word at all.
 */
#include "session/StateChecksum.h"

#include <cmath>

#include "framework/Game.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/HoleMovement.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/PlayerMoney.h"
#include "session/LoadedComponents.h"

namespace session {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

namespace {

// FNV-1a over 64-bit words.
struct Mix {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::int64_t word) {
        // Takes the lowest byte first by shifting, so the result does not depend on the machine's
        // byte order.
        for (int i = 0; i < 8; ++i) value = (value ^ ((static_cast<std::uint64_t>(word) >> (8 * i)) & 0xff)) * 1099511628211ull;
    }
    void Add(glm::vec3 position) {
        // Rounding has edges: 1.231 and 1.234 both give 123, but 1.2349 gives 123 and 1.2351 gives
        // 124.
        for (int i = 0; i < 3; ++i) Add(static_cast<std::int64_t>(std::lround(position[i] * 100.f)));
    }
};

}  // namespace

std::uint64_t StateChecksum(engine::World& world) {
    Mix mix;
    if (ServiceLocator::HasService<Game>()) mix.Add(static_cast<int>(ServiceLocator::GetService<Game>()->CurrentState()));
    if (ServiceLocator::HasService<GamePhaseManager>())
        mix.Add(static_cast<int>(ServiceLocator::GetService<GamePhaseManager>()->CurrentPhase()));
    if (ServiceLocator::HasService<PlayerMoney>()) mix.Add(ServiceLocator::GetService<PlayerMoney>()->CurrentMoney());
    ForEachLoaded<HoleMovement>(world, true, [&](engine::SceneObject& object, HoleMovement&) { mix.Add(object.Position()); });
    ForEachLoaded<CollectableItem>(world, false, [&](engine::SceneObject& object, CollectableItem& item) {
        mix.Add(item.Collected() ? 1 : 0);
        mix.Add(object.Position());
    });
    return mix.value;
}

}  // namespace session
