/*
 * Makes a PlayerTreasure available through ServiceLocator as soon as the component wakes; the
 * HasService check leaves an instance registered earlier, and its contents, in place.
 */
#include "framework/extras/samples/PlayerTreasureRegistration.h"

#include "framework/ServiceLocator.h"
#include "framework/extras/PlayerTreasure.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(PlayerTreasureRegistration)

void PlayerTreasureRegistration::Awake() {
    if (!ServiceLocator::HasService<PlayerTreasure>()) ServiceLocator::AddService<PlayerTreasure>(std::make_shared<PlayerTreasure>());
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
