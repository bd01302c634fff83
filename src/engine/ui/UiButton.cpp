/*
 * Carries a press from Click to its listeners: the authored actions in order, then the subscribers
 * of OnClick. Each action names its call, which is looked up in ComponentActions both when Assign
 * checks the target and again on each Run, so no component pointer is kept between presses.
 */
#include "engine/ui/UiButton.h"

#include "engine/scene/ComponentActions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiView.h"
#include "rx/Sources.h"

namespace engine {

HOLE_REGISTER_COMPONENT(UiButton)

bool UiButtonAction::Target::Assign(SceneObject* target) {
    const auto* action = ComponentActions::Find(call);
    if (!action || !target || !ComponentActions::TargetOn(*target, *action)) return false;
    object = Ref<SceneObject>(target);
    return true;
}

std::string UiButtonAction::Target::ExpectedType() const {
    if (const auto* action = ComponentActions::Find(call)) return action->typeName;
    // Read as: object "Runner" has no (no such call "CommandRunner.Fly") component.
    return "(no such call \"" + call + "\")";
}

void UiButtonAction::Run() const {
    const auto* action = ComponentActions::Find(target.call);
    SceneObject* object = target.object.Get();
    if (!action || !object) return;
    if (Component* component = ComponentActions::TargetOn(*object, *action)) action->run(*component);
}

bool UiButton::Click() {
    // Tested before interactable, so a hidden or inactive button does not raise OnRefused either.
    if (Object()->IsDestroyRequested() || !Object()->ActiveInHierarchy() || !UiView::ShownInHierarchy(*Object())) return false;
    if (!interactable) {
        refused.OnNext(rx::Unit{});
        return false;
    }
    // Taken before anything runs, because a handler may change who is listening. One authored
    // action counts as heard even if its target is gone.
    const bool heard = onClick.size() > 0 || clicked.HasObservers();
    for (const auto& action : onClick) action.Run();
    clicked.OnNext(rx::Unit{});
    return heard;
}

rx::Observable<rx::Unit> UiButton::OnClick() const { return rx::AsCallbacks(clicked.AsObservable(), "a click callback"); }

rx::Observable<rx::Unit> UiButton::OnRefused() const { return rx::AsCallbacks(refused.AsObservable(), "a click callback"); }

}  // namespace engine
