#include "engine/effects/TweenRunner.h"

#include <cassert>

#include "engine/scene/SceneObject.h"
#include "rx/FrameScheduler.h"

namespace engine {

namespace {
// Elapsed times are sums of float frame lengths; this keeps the end from slipping a frame.
constexpr double arrivalTolerance = 1e-6;
}  // namespace

TweenRunner::TweenRunner() = default;

TweenRunner::~TweenRunner() = default;



Tween TweenRunner::Add(std::function<void(float)> apply, float duration) {
    auto state = std::make_shared<Tween::State>();
    state->apply = std::move(apply);
    state->duration = duration;
    state->madeInFrame = rx::FrameScheduler::Current().FrameCount();
    tweens.push_back(state);
    return Tween(state);
}

void TweenRunner::Update(float dt) {
    const auto frame = rx::FrameScheduler::Current().FrameCount();
    // Tweens made by a completion action join the list but wait for the next frame.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = tweens[i];
        if (!state->IsRunning() || state->madeInFrame >= frame) continue;
        state->elapsed += dt;
        if (state->elapsed < state->duration - arrivalTolerance) {
            state->apply(ApplyEase(state->ease, static_cast<float>(state->elapsed / state->duration)));
            continue;
        }
        state->apply(1.f);
        state->completed = true;
        auto actions = std::move(state->onComplete);
        for (auto& action : actions) action();
    }
    std::erase_if(tweens, [](const std::shared_ptr<Tween::State>& s) { return !s->IsRunning(); });
}

}  // namespace engine
