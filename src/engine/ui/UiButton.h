#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "rx/Subject.h"

namespace engine {

/// A button: the window (or a script) presses it with Click, game code listens to OnClick.
class UiButton : public Component {
    HOLE_COMPONENT(UiButton)
public:
    /// A button that is not interactable ignores clicks (the window draws it greyed).
    bool interactable = true;
    /// The text drawn on the button.
    std::string label;

    /// Presses the button: raises OnClick before returning true when the button is
    /// interactable, its object active in the hierarchy, not destroyed, and under no hidden view;
    /// otherwise does nothing and returns false.
    bool Click();
    /// One empty value per accepted click.
    rx::Observable<rx::Unit> OnClick() const { return clicked.AsObservable(); }

    void Reflect(FieldVisitor& fields) override { fields("interactable", interactable)("label", label); }

private:
    rx::Subject<rx::Unit> clicked;
};

}  // namespace engine
