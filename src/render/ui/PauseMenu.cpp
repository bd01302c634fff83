/*
 * Runs a modal menu with two lists of buttons, the main entries and a yes/no question, of which
 * `confirming` selects the one in use. Arrange decides for a given window which arrangement and
 * scale apply, and drawing, hit testing and ButtonRects all go through it, so they agree without
 * storing a layout. Handle pairs a press with its release and returns the choice; acting on it,
 * closing the menu included, is left to the caller.
 */
#include "render/ui/PauseMenu.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "render/ui/ButtonPainter.h"
#include "render/ui/ScreenLayout.h"
#include "render/ui/TextPainter.h"

namespace render {

namespace {

// The pivot is the middle of the element, so the anchor says where its centre goes, as fractions
// of the parent.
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

// The panel is placed in the window's safe area, and the title, texts and buttons inside the
// panel, so their anchors are fractions of it.
PauseMenu::PauseMenu(bool offersNewGame, bool inPage)
    : tall{Centred(0.5f, {820, 1400}), Centred(0.09f, {700, 150}), Centred(0.9f, {300, 100}), Centred(0.2f, {700, 80})},
      wide{Centred(0.5f, {1700, 1000}), Centred(0.12f, {700, 150}), Placed({0.73f, 0.82f}, {300, 100}), Centred(0.32f, {1400, 80})} {
    const glm::vec3 green{0.33f, 0.80f, 0.36f}, blue{0.30f, 0.56f, 0.96f}, violet{0.62f, 0.47f, 0.92f},
        gold{0.98f, 0.72f, 0.22f}, grey{0.55f, 0.6f, 0.75f};
    // Entries with an empty label are toggles whose text Draw makes from the current settings.
    entries = {{Action::Choose, Choice::Resume, "RESUME", green, {}, {}}, {Action::Choose, Choice::Restart, "RESTART LEVEL", blue, {}, {}}};
    if (offersNewGame) entries.push_back({Action::Ask, Choice::None, "NEW GAME", violet, {}, {}});
    // A page is left by the browser, not quit.
    if (inPage) entries.push_back({Action::Choose, Choice::ToggleKeepProgress, "", {0.26f, 0.72f, 0.72f}, {}, {}});
    else entries.push_back({Action::Choose, Choice::Quit, "QUIT", {0.95f, 0.42f, 0.36f}, {}, {}});
    entries.push_back({Action::Choose, Choice::ToggleSound, "", gold, {}, {}});
    // The entries share the panel between the title and the volume, evenly; side by side,
    // the first half fills the left column and the rest the right one, over the volume.
    const float top = 0.22f, bottom = 0.74f, step = (bottom - top) / static_cast<float>(entries.size() - 1);
    // The odd entry goes left: five split into three and two, which keeps the right column's
    // lowest row free for the volume.
    const std::size_t left = (entries.size() + 1) / 2;
    const float rows[] = {0.34f, 0.58f, 0.82f};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].layout = Centred(top + step * static_cast<float>(i), {640, 140});
        entries[i].wide = i < left ? Placed({0.27f, rows[std::min<std::size_t>(i, 2)]}, {640, 140})
                                   : Placed({0.73f, rows[std::min<std::size_t>(i - left, 2)]}, {640, 140});
    }
    // Added after the loop because these two have places of their own, either side of the volume
    // text, and must not count towards the spacing.
    entries.push_back({Action::Choose, Choice::VolumeDown, "-", grey, Placed({0.18f, 0.9f}, {150, 130}), Placed({0.53f, 0.82f}, {150, 130})});
    entries.push_back({Action::Choose, Choice::VolumeUp, "+", grey, Placed({0.82f, 0.9f}, {150, 130}), Placed({0.93f, 0.82f}, {150, 130})});
    question = {{Action::Choose, Choice::NewGame, "YES, START OVER", violet, Centred(0.45f, {640, 170}), Placed({0.27f, 0.62f}, {640, 170})},
                {Action::Back, Choice::None, "NO", green, Centred(0.62f, {640, 170}), Placed({0.73f, 0.62f}, {640, 170})}};
}

// A 1280 × 720 window has scale 0.375, so the smallest button is 48.75 pixels and the column
// stays. At 844 × 390 without insets the scale is 0.203, giving 26 pixels; the wide panel then
// fits at min(0.467, 0.367) = 0.367, which makes that button about 48.
PauseMenu::Arranged PauseMenu::Arrange(const ScreenLayout& window) const {
    // The smallest button of the tall column, the volume's, sets whether it is big enough.
    constexpr float smallestButton = 130.f, fill = 0.94f;
    if (smallestButton * window.Scale() >= ScreenLayout::SmallestTouch)
        return {false, window, window.Place(tall.panel, window.SafeArea())};
    // A small portrait window keeps the column and is only scaled up to fit.
    const bool sideBySide = window.Width() > window.Height();
    const Parts& parts = sideBySide ? wide : tall;
    const engine::ScreenRect& safe = window.SafeArea();
    const float fitted = std::min(fill * safe.width / parts.panel.size.x, fill * safe.height / parts.panel.size.y);
    // Fitting may enlarge the menu but never takes it below the window's own scale.
    const ScreenLayout menu = window.Scaled(std::max(window.Scale(), fitted));
    return {sideBySide, menu, menu.Place(parts.panel, safe)};
}

engine::ScreenRect PauseMenu::ButtonRect(const Entry& entry, const Arranged& arranged) {
    return ScreenLayout::Touchable(arranged.layout.Place(arranged.wide ? entry.wide : entry.layout, arranged.panel));
}

// A volume between tenths snaps to one: 0.34 stepped up is 0.44, which rounds to 0.4. Other
// choices only round and clamp.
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

std::vector<engine::ScreenRect> PauseMenu::ButtonRects(const ScreenLayout& layout) const {
    std::vector<engine::ScreenRect> rects;
    if (!open) return rects;
    const Arranged arranged = Arrange(layout);
    for (const Entry& entry : Entries()) rects.push_back(ButtonRect(entry, arranged));
    return rects;
}

// The index refers to the list in use at the time, so it loses its meaning once `confirming`
// changes.
std::optional<std::size_t> PauseMenu::EntryAt(glm::vec2 point, const ScreenLayout& layout) const {
    const Arranged arranged = Arrange(layout);
    for (std::size_t i = 0; i < Entries().size(); ++i)
        if (Contains(ButtonRect(Entries()[i], arranged), point)) return i;
    return std::nullopt;
}

PauseMenu::Choice PauseMenu::Handle(const PointerEvent& event, const ScreenLayout& layout) {
    if (!open) return Choice::None;
    // A press beside the buttons clears `pressed`, so sliding onto a button and releasing there
    // chooses nothing.
    if (event.kind == PointerEvent::Kind::Down) pressed = EntryAt(event.position, layout);
    if (event.kind != PointerEvent::Kind::Up) return Choice::None;
    const auto released = EntryAt(event.position, layout);
    // The first test matters: when press and release both miss, the two empty optionals compare
    // equal, and the next line would read an empty one.
    const bool chosen = pressed && released == pressed;
    const std::optional<Entry> entry = chosen ? std::optional<Entry>(Entries()[*pressed]) : std::nullopt;
    // Cleared only after the entry is fetched through it, and before the lists may switch, as the
    // same index would mean another button there.
    pressed.reset();
    if (!entry) return Choice::None;
    // NEW GAME returns None and shows the question; YES then returns NewGame, while NO returns
    // None and shows the main entries again.
    if (entry->action != Action::Choose) {
        confirming = entry->action == Action::Ask;
        return Choice::None;
    }
    return entry->choice;
}

void PauseMenu::Draw(ImDrawList& list, const ScreenLayout& window, const TextPainter& text, glm::vec2 mouse, const Sound& sound) const {
    if (!open) return;
    // The dimming covers the whole window, beyond the safe area, and goes first so that the panel
    // lies on top.
    list.AddRectFilled(ImVec2(0, 0), ImVec2(window.Width(), window.Height()), IM_COL32(12, 18, 45, 130));
    const Arranged arranged = Arrange(window);
    const ScreenLayout& layout = arranged.layout;
    const Parts& parts = arranged.wide ? wide : tall;
    const engine::ScreenRect& box = arranged.panel;
    const float rounding = layout.Pixels(60);
    list.AddRectFilled(ImVec2(box.x + layout.Pixels(8), box.y + layout.Pixels(20)),
                       ImVec2(box.x + box.width + layout.Pixels(8), box.y + box.height + layout.Pixels(20)), IM_COL32(10, 15, 40, 70),
                       rounding);
    list.AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.x + box.width, box.y + box.height), IM_COL32(250, 247, 240, 245), rounding);
    text.Draw(list, confirming ? "START A NEW GAME?" : "PAUSED", layout.Place(parts.title, box),
              TextStyle{layout.Pixels(confirming ? 64 : 96), {0.36f, 0.5f, 0.95f}});
    if (confirming)
        text.Draw(list, "Money, upgrades and levels start again.", layout.Place(parts.question, box),
                  TextStyle{layout.Pixels(48), {0.3f, 0.3f, 0.4f}});
    // This takes the original window, not the arranged layout. EntryAt arranges for itself, and a
    // layout already scaled up could pass the size test and yield the column while the wide panel
    // is drawn.
    const auto hovered = EntryAt(mouse, window);
    const auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        using State = ButtonPainter::State;
        const engine::ScreenRect rect = ButtonRect(entries[i], arranged);
        // An empty optional equals no index, so nothing is lit when no button is held or hovered.
        const State state = pressed == i ? State::Pressed : hovered == i ? State::Hovered : State::Normal;
        ButtonPainter::Draw(list, rect, entries[i].face, state, 1.f);
        const engine::ScreenRect face = ButtonPainter::Face(rect, state);
        const Choice choice = entries[i].choice;
        const std::string label = choice == Choice::ToggleSound          ? (sound.muted ? "SOUND OFF (M)" : "SOUND ON (M)")
                                  : choice == Choice::ToggleKeepProgress ? (sound.keepsProgress ? "KEEP PROGRESS: ON" : "KEEP PROGRESS: OFF")
                                                                         : entries[i].label;
        // Sized from the face, so labels follow buttons that were grown for touch.
        text.Draw(list, label, face, TextStyle{face.height * 0.42f});
    }
    if (confirming) return;
    // Rounded because tenths are inexact as floats, and cutting off could show one percent too
    // little.
    const int percent = static_cast<int>(std::round(sound.volume * 100));
    text.Draw(list, "VOLUME " + std::to_string(percent) + "%", layout.Place(parts.volumeText, box),
              TextStyle{layout.Pixels(52), sound.muted ? glm::vec3(0.6f, 0.6f, 0.65f) : glm::vec3(0.25f, 0.3f, 0.5f)});
}

}  // namespace render
