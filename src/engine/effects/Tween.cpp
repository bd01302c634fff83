/*
 * Handle methods that edit the shared state which TweenRunner steps; on an empty handle they do
 * nothing.
 */
#include "engine/effects/Tween.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// The separate flag tells a tween that never had a link from one whose object is gone, as `link`
// is empty in both.
bool Tween::State::IsRunning() const { return !killed && !completed && (!linked || link); }

void Tween::Kill() {
    if (state) state->killed = true;
}

bool Tween::IsActive() const { return state && state->IsRunning(); }

Tween& Tween::OnComplete(std::function<void()> action) {
    if (!state || state->killed) return *this;
    if (state->completed) action();
    else state->onComplete.push_back(std::move(action));
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (state) state->ease = ease;
    return *this;
}

Tween& Tween::SetLink(SceneObject* object) {
    if (state) {
        state->linked = true;
        state->link = Ref<SceneObject>(object);
    }
    return *this;
}

}  // namespace engine
