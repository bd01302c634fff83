/*
 * Looks through the objects of each scene the manager lists and draws any joystick being held as a
 * translucent base disc with a knob over it. Centre, handle and radius go to the draw list
 * unscaled, so they must already be in its coordinates.
 */
#include "render/ui/JoystickRenderer.h"

#include <algorithm>

#include <imgui.h>

#include "engine/input/FloatingJoystick.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace render {

void JoystickRenderer::Draw(ImDrawList& list, engine::SceneManager& scenes) {
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (const auto& object : scenes.GetSceneAt(i)->Objects()) {
            const auto* joystick = object->GetComponent<engine::FloatingJoystick>();
            // Being held is not enough: a destroyed or inactive object's joystick is left out too.
            if (!joystick || !joystick->IsHeld() || object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
            const ImVec2 base(joystick->Center().x, joystick->Center().y);
            const ImVec2 knob(joystick->Handle().x, joystick->Handle().y);
            const float radius = joystick->radius;
            list.AddCircleFilled(base, radius, IM_COL32(20, 30, 70, 60), 64);
            list.AddCircle(base, radius, IM_COL32(255, 255, 255, 150), 64, std::max(2.f, radius * 0.035f));
            // With a radius of 100 the knob's is 42, its shadow sits about 5 lower and its inner
            // ring has a radius of 33.6.
            const float knobRadius = radius * 0.42f;
            list.AddCircleFilled(ImVec2(knob.x, knob.y + knobRadius * 0.12f), knobRadius, IM_COL32(20, 30, 70, 70), 40);
            list.AddCircleFilled(knob, knobRadius, IM_COL32(255, 255, 255, 235), 40);
            list.AddCircle(knob, knobRadius * 0.8f, IM_COL32(210, 220, 240, 255), 40, std::max(1.5f, knobRadius * 0.06f));
        }
}

}  // namespace render
