#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "rx/Subject.h"

namespace engine {

/// One authored action of a button: a registered call (ComponentActions) on a component
/// of an object in the same file, { "call": "CommandRunner.Run", "target": "Runner" }.
/// Loading checks that the target has a component that takes the call.
struct UiButtonAction : Reflectable {
    class Target : public ObjectRefBase {
    public:
        /// "Type.Call", read before the target is resolved.
        std::string call;
        Ref<SceneObject> object;
        bool Assign(SceneObject* target) override;
        std::string ExpectedType() const override;
    };
    Target target;

    /// Makes the call; an action whose target has been destroyed does nothing.
    void Run() const;
    void Reflect(FieldVisitor& fields) override { fields("call", target.call)("target", target); }
};

/// A button: the window (or a script) presses it with Click; game code listens to
/// OnClick, and authored data gives it actions ("onClick").
class UiButton : public Component {
    HOLE_COMPONENT(UiButton)
public:
    /// A button that is not interactable ignores clicks (the window draws it greyed).
    bool interactable = true;
    /// The text drawn on the button.
    std::string label;
    /// Run on every accepted click, in order, before the OnClick subscribers.
    RecordList<UiButtonAction> onClick;

    /// Presses the button when it is interactable, its object active in the hierarchy, not
    /// being destroyed, and under no hidden view: runs the authored actions, then raises
    /// OnClick. Returns whether the click reached anything (an action or a subscriber). A
    /// button that is all that but not interactable raises OnRefused instead and returns false.
    bool Click();
    /// One empty value per click on the button while it shows but is not interactable (a
    /// price the player cannot pay), with the same callbacks' rules as OnClick.
    rx::Observable<rx::Unit> OnRefused() const;
    /// One empty value per accepted click. Each subscriber runs as a click callback of the
    /// component that subscribed: an error it throws is reported and the others still hear the click.
    rx::Observable<rx::Unit> OnClick() const;

    void Reflect(FieldVisitor& fields) override { fields("interactable", interactable)("label", label)("onClick", onClick); }

private:
    rx::Subject<rx::Unit> clicked;
    rx::Subject<rx::Unit> refused;
};

}  // namespace engine
