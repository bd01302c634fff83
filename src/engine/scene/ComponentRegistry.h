#pragma once

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

/// Component types by their authored name.
using ComponentRegistry = TypeRegistry<std::unique_ptr<Component>>;

}  // namespace engine

/// Inside a component class: names the type for the registry and the trace, and tells the
/// frame which of Update and LateUpdate the type has.
#define HOLE_COMPONENT(Type) \
    HOLE_TYPE_NAME(Type)     \
    ::engine::Component::Steps FrameSteps() const override { return StepsOf<Type>(this); }

/// In the component's .cpp: makes the type loadable by name.
#define HOLE_REGISTER_COMPONENT(Type) HOLE_REGISTER_TYPE(::engine::ComponentRegistry, Type, std::make_unique)
