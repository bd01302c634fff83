/*
 * Registers a factory for UpgradableAttributes under its full type name while static objects are
 * initialised, before any explicit call.
 */
#include "game/flow/UpgradableAttributes.h"

namespace GameAssets::Scripts {

namespace {
const bool registered = [] {
    TavixToolbox::Runtime::TavixToolboxAssembly::UpgradableAttributesRegistry::Register(
        "GameAssets.Scripts.UpgradableAttributes", [] { return std::make_unique<UpgradableAttributes>(); });
    return true;
}();
}  // namespace

}  // namespace GameAssets::Scripts
