#include "engine/effects/FloatingTextSpawner.h"

#include <unordered_map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Log.h"
#include "engine/effects/FloatingText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Texts of one template younger than this share of their life count as stacked on the new one.
constexpr float youngShare = 0.5f;
// Sideways places of stacked texts, in stack spacings; the stack climbs once they are used up.
constexpr float sideways[] = {0.f, 1.f, -1.f, 0.5f, -0.5f};
constexpr int places = sizeof sideways / sizeof sideways[0];

std::size_t visits = 0;

// The texts shown from each template, for stacking: a show looks at those of its own
// template only, never at the rest of the scene.
std::unordered_map<const Template*, std::vector<Ref<FloatingText>>>& ShownTexts() {
    static std::unordered_map<const Template*, std::vector<Ref<FloatingText>>> shown;
    return shown;
}

int YoungTextsOf(const Template* source) {
    Scene* scene = World::Current().Scenes().ActiveScene();
    auto& shown = ShownTexts();
    auto at = shown.find(source);
    if (at == shown.end()) return 0;
    std::erase_if(at->second, [](const Ref<FloatingText>& text) { return !text || text->Object()->IsDestroyed(); });
    int young = 0;
    for (const auto& other : at->second) {
        ++visits;
        if (other->Object()->GetScene() == scene && other->sourceTemplate == source && other->Age() < other->lifetime * youngShare)
            ++young;
    }
    if (at->second.empty()) shown.erase(at);
    return young;
}

}  // namespace

FloatingText* FloatingTextSpawner::ShowFloatingText(const Template& templateAsset, const glm::vec3& worldPosition) {
    SceneObject* root = templateAsset.Instantiate(worldPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* text = root->GetComponent<FloatingText>();
    if (!text) {
        Log::Error("floating text template \"" + templateAsset.Path() + "\" has no FloatingText on its root");
        return nullptr;
    }
    text->sourceTemplate = &templateAsset;
    if (text->stackSpacing > 0) {
        const int stacked = YoungTextsOf(text->sourceTemplate);
        ShownTexts()[text->sourceTemplate].emplace_back(text);
        const glm::vec3 offset(sideways[stacked % places] * text->stackSpacing, 0.4f * text->stackSpacing * static_cast<float>(stacked / places + (stacked > 0)), 0.f);
        root->SetPosition(worldPosition + offset);
    }
    return text;
}

std::size_t FloatingTextSpawner::StackingVisits() { return visits; }

FloatingText* FloatingTextSpawner::ShowFloatingText(const Template& templateAsset, const glm::vec3& worldPosition,
                                                    int number) {
    FloatingText* text = ShowFloatingText(templateAsset, worldPosition);
    if (text) text->SetNumber(number);
    return text;
}

}  // namespace engine
