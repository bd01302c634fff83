#include "render/ui/PauseMenu.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "render/ui/ButtonPainter.h"
#include "render/ui/ScreenLayout.h"
#include "render/ui/TextPainter.h"

namespace render {

namespace {

engine::RectLayout Centred(float anchorY, glm::vec2 size) {
    engine::RectLayout layout;
    layout.SetAnchor({0.5f, anchorY});
    layout.pivot = {0.5f, 0.5f};
    layout.size = size;
    return layout;
}

engine::RectLayout Placed(glm::vec2 anchor, glm::vec2 size) {
    engine::RectLayout layout = Centred(anchor.y, size);
    layout.SetAnchor(anchor);
    return layout;
}

// One press of − or + moves the volume this much.
constexpr float volumeStep = 0.1f;

bool Contains(const engine::ScreenRect& r, glm::vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

}  // namespace

PauseMenu::PauseMenu(bool offersNewGame, bool inPage)
    : panel(Centred(0.5f, {820, 1400})), title(Centred(0.09f, {700, 150})), volumeText(Centred(0.9f, {300, 100})) {
    const glm::vec3 green{0.33f, 0.80f, 0.36f}, blue{0.30f, 0.56f, 0.96f}, violet{0.62f, 0.47f, 0.92f},
        gold{0.98f, 0.72f, 0.22f}, grey{0.55f, 0.6f, 0.75f};
    entries = {{Action::Choose, Choice::Resume, "RESUME", green, {}}, {Action::Choose, Choice::Restart, "RESTART LEVEL", blue, {}}};
    if (offersNewGame) entries.push_back({Action::Ask, Choice::None, "NEW GAME", violet, {}});
    // A page is left by the browser, not quit.
    if (inPage) entries.push_back({Action::Choose, Choice::ToggleKeepProgress, "", {0.26f, 0.72f, 0.72f}, {}});
    else entries.push_back({Action::Choose, Choice::Quit, "QUIT", {0.95f, 0.42f, 0.36f}, {}});
    entries.push_back({Action::Choose, Choice::ToggleSound, "", gold, {}});
    // The entries share the panel between the title and the volume, evenly.
    const float top = 0.22f, bottom = 0.74f, step = (bottom - top) / static_cast<float>(entries.size() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].layout = Centred(top + step * static_cast<float>(i), {640, 140});
    entries.push_back({Action::Choose, Choice::VolumeDown, "-", grey, Placed({0.18f, 0.9f}, {150, 130})});
    entries.push_back({Action::Choose, Choice::VolumeUp, "+", grey, Placed({0.82f, 0.9f}, {150, 130})});
    question = {{Action::Choose, Choice::NewGame, "YES, START OVER", violet, Centred(0.45f, {640, 170})},
                {Action::Back, Choice::None, "NO", green, Centred(0.62f, {640, 170})}};
}

float PauseMenu::SteppedVolume(float volume, Choice choice) {
    const float step = choice == Choice::VolumeUp ? volumeStep : choice == Choice::VolumeDown ? -volumeStep : 0.f;
    // Whole tenths, so that ten steps from full reach exactly nothing.
    return std::clamp(std::round((volume + step) / volumeStep) * volumeStep, 0.f, 1.f);
}

void PauseMenu::Open() {
    open = true;
    confirming = false;
    pressed.reset();
}

void PauseMenu::Close() {
    open = false;
    confirming = false;
    pressed.reset();
}

engine::ScreenRect PauseMenu::Panel(const ScreenLayout& layout) const { return layout.Place(panel); }

std::optional<std::size_t> PauseMenu::EntryAt(glm::vec2 point, const ScreenLayout& layout) const {
    const engine::ScreenRect box = Panel(layout);
    for (std::size_t i = 0; i < Entries().size(); ++i)
        if (Contains(layout.Place(Entries()[i].layout, box), point)) return i;
    return std::nullopt;
}

PauseMenu::Choice PauseMenu::Handle(const PointerEvent& event, const ScreenLayout& layout) {
    if (!open) return Choice::None;
    if (event.kind == PointerEvent::Kind::Down) pressed = EntryAt(event.position, layout);
    if (event.kind != PointerEvent::Kind::Up) return Choice::None;
    const auto released = EntryAt(event.position, layout);
    const bool chosen = pressed && released == pressed;
    const std::optional<Entry> entry = chosen ? std::optional<Entry>(Entries()[*pressed]) : std::nullopt;
    pressed.reset();
    if (!entry) return Choice::None;
    if (entry->action != Action::Choose) {
        confirming = entry->action == Action::Ask;
        return Choice::None;
    }
    return entry->choice;
}

void PauseMenu::Draw(ImDrawList& list, const ScreenLayout& layout, const TextPainter& text, glm::vec2 mouse, const Sound& sound) const {
    if (!open) return;
    list.AddRectFilled(ImVec2(0, 0), ImVec2(layout.Width(), layout.Height()), IM_COL32(12, 18, 45, 130));
    const engine::ScreenRect box = Panel(layout);
    const float rounding = layout.Pixels(60);
    list.AddRectFilled(ImVec2(box.x + layout.Pixels(8), box.y + layout.Pixels(20)),
                       ImVec2(box.x + box.width + layout.Pixels(8), box.y + box.height + layout.Pixels(20)), IM_COL32(10, 15, 40, 70),
                       rounding);
    list.AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.x + box.width, box.y + box.height), IM_COL32(250, 247, 240, 245), rounding);
    text.Draw(list, confirming ? "START A NEW GAME?" : "PAUSED", layout.Place(title, box),
              TextStyle{layout.Pixels(confirming ? 64 : 96), {0.36f, 0.5f, 0.95f}});
    if (confirming)
        text.Draw(list, "Money, upgrades and levels start again.", layout.Place(Centred(0.2f, {700, 80}), box),
                  TextStyle{layout.Pixels(48), {0.3f, 0.3f, 0.4f}});
    const auto hovered = EntryAt(mouse, layout);
    const auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        using State = ButtonPainter::State;
        const engine::ScreenRect rect = layout.Place(entries[i].layout, box);
        const State state = pressed == i ? State::Pressed : hovered == i ? State::Hovered : State::Normal;
        ButtonPainter::Draw(list, rect, entries[i].face, state, 1.f);
        const engine::ScreenRect face = ButtonPainter::Face(rect, state);
        const Choice choice = entries[i].choice;
        const std::string label = choice == Choice::ToggleSound          ? (sound.muted ? "SOUND OFF (M)" : "SOUND ON (M)")
                                  : choice == Choice::ToggleKeepProgress ? (sound.keepsProgress ? "KEEP PROGRESS: ON" : "KEEP PROGRESS: OFF")
                                                                         : entries[i].label;
        text.Draw(list, label, face, TextStyle{face.height * 0.42f});
    }
    if (confirming) return;
    const int percent = static_cast<int>(std::round(sound.volume * 100));
    text.Draw(list, "VOLUME " + std::to_string(percent) + "%", layout.Place(volumeText, box),
              TextStyle{layout.Pixels(52), sound.muted ? glm::vec3(0.6f, 0.6f, 0.65f) : glm::vec3(0.25f, 0.3f, 0.5f)});
}

}  // namespace render
