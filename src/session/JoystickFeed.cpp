/*
 * Sets the keyboard axes on the joysticks of live objects in the loaded scenes. Comparing with the
 * previous call's key state adds one feed after release: held, released, released feeds twice,
 * then stays silent.
 */
#include "session/JoystickFeed.h"

#include "engine/input/FloatingJoystick.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace session {

void JoystickFeed::Feed(engine::SceneManager& scenes, glm::vec2 axes, bool keysHeld) {
    const bool feed = keysHeld || keysWereHeld;
    keysWereHeld = keysHeld;
    if (!feed) return;
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (const auto& object : scenes.GetSceneAt(i)->Objects())
            if (auto* joystick = object->GetComponent<engine::FloatingJoystick>(); joystick && !object->IsDestroyed())
                joystick->SetKeyboardAxes(axes.x, axes.y);
}

}  // namespace session
