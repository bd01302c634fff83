#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

/// The calls that authored data may make on components, named "Type.Call"
/// ("CommandRunner.Run"): a button's authored actions name them. Each component type
/// registers its own from its .cpp with HOLE_REGISTER_ACTION.
class ComponentActions {
public:
    struct Action {
        /// The registered name of the component type that takes the call.
        std::string typeName;
        std::function<void(Component&)> run;
    };

    /// Registers `typeName.call`.
    static void Register(const std::string& typeName, const std::string& call, std::function<void(Component&)> run) {
        Actions()[typeName + "." + call] = Action{typeName, std::move(run)};
    }
    /// The action named "Type.Call", or null when none is registered.
    static const Action* Find(const std::string& name) {
        auto found = Actions().find(name);
        return found == Actions().end() ? nullptr : &found->second;
    }
    /// The component of `object` that takes `action`, or null.
    static Component* TargetOn(const SceneObject& object, const Action& action);

private:
    static std::map<std::string, Action>& Actions() {
        static std::map<std::string, Action> actions;
        return actions;
    }
};

}  // namespace engine

/// In the component's .cpp, in its namespace: lets authored data call `Type::Call()` as "Type.Call".
#define HOLE_REGISTER_ACTION(Type, Call)                                                                             \
    namespace {                                                                                                      \
    const bool Type##Call##ActionRegistered = [] {                                                                   \
        ::engine::ComponentActions::Register(#Type, #Call, [](::engine::Component& c) { static_cast<Type&>(c).Call(); }); \
        return true;                                                                                                 \
    }();                                                                                                             \
    }
