#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RectLayout.h"
#include "render/input/PointerEvent.h"
#include "render/ui/ScreenLayout.h"

struct ImDrawList;

namespace render {

class TextPainter;

/// The window's own pause menu (Escape): the world stands still under a dimmed screen
/// and a panel offers Resume, Restart level, New game (when the player's progress is
/// kept; it asks first) and Quit (in a web page, which the browser leaves: whether the page
/// keeps the progress), and the sound: on or off, and its volume in steps of a tenth. It is
/// laid out like the game's UI, on the reference canvas through ScreenLayout; where that
/// would make its buttons smaller than a finger, it takes two columns and fits the window.
class PauseMenu {
public:
    enum class Choice { None, Resume, Restart, NewGame, Quit, ToggleKeepProgress, ToggleSound, VolumeDown, VolumeUp };

    /// The sound settings as the menu shows them.
    struct Sound {
        float volume = 1.f;
        bool muted = false;
        /// Whether the page keeps the progress (shown only in a page).
        bool keepsProgress = false;
    };
    /// The volume after one step of `choice` (VolumeDown or VolumeUp) from `volume`, kept within 0 … 1.
    static float SteppedVolume(float volume, Choice choice);

    /// Closed, laid out on the reference canvas; `offersNewGame`: the New game entry is shown;
    /// `inPage`: the keep-progress toggle takes Quit's place.
    explicit PauseMenu(bool offersNewGame = false, bool inPage = false);

    /// Whether the menu is showing (and the world standing still).
    bool IsOpen() const { return open; }
    /// Whether the menu asks to confirm a new game.
    bool IsConfirming() const { return confirming; }
    /// Shows the menu, no button held.
    void Open();
    /// Hides the menu.
    void Close();

    /// Handles a pointer while open: a press takes the button under it, and its release
    /// over the same button chooses it. New game first turns the panel into a question
    /// whose yes chooses NewGame and whose no goes back.
    Choice Handle(const PointerEvent& event, const ScreenLayout& layout);
    /// Draws the menu; the button under `mouse` is lit.
    void Draw(ImDrawList& list, const ScreenLayout& layout, const TextPainter& text, glm::vec2 mouse, const Sound& sound) const;
    /// Where its buttons are on `layout`'s window (none while closed).
    std::vector<engine::ScreenRect> ButtonRects(const ScreenLayout& layout) const;

private:
    /// What an entry does: a choice, or asking about a new game and going back.
    enum class Action { Choose, Ask, Back };
    struct Entry {
        Action action;
        Choice choice;
        const char* label;
        glm::vec3 face;
        engine::RectLayout layout;
        /// Where it is in the wide arrangement.
        engine::RectLayout wide;
    };
    /// The panel's parts, in one of its two arrangements: a tall column, or, on a window whose
    /// column would be too small to press, two columns side by side (a landscape phone).
    struct Parts {
        engine::RectLayout panel;
        engine::RectLayout title;
        engine::RectLayout volumeText;
        engine::RectLayout question;
    };
    /// The menu laid out on `window`: the arrangement, its own scale, and the panel.
    struct Arranged {
        bool wide = false;
        ScreenLayout layout;
        engine::ScreenRect panel;
    };
    Arranged Arrange(const ScreenLayout& window) const;
    const std::vector<Entry>& Entries() const { return confirming ? question : entries; }
    /// Where an entry's button is, at least a finger's size.
    static engine::ScreenRect ButtonRect(const Entry& entry, const Arranged& arranged);
    /// The entry whose button holds `point`, or nothing.
    std::optional<std::size_t> EntryAt(glm::vec2 point, const ScreenLayout& layout) const;

    bool open = false;
    bool confirming = false;
    Parts tall;
    Parts wide;
    std::vector<Entry> entries;
    std::vector<Entry> question;
    std::optional<std::size_t> pressed;
};

}  // namespace render
