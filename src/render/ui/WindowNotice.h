#pragma once

#include <string>

struct ImDrawList;

namespace render {

class ScreenLayout;
class TextPainter;

/// A short word from the window itself ("Screenshot saved"), shown near the bottom of the
/// screen for a moment and faded out; a newer word replaces the one showing. Its time runs
/// with the window's frames, paused game or not.
class WindowNotice {
public:
    /// Seconds a word stays, its fade included.
    static constexpr float ShowSeconds = 1.6f;
    /// The last seconds of those, over which it fades.
    static constexpr float FadeSeconds = 0.4f;

    /// Shows `word` from now on.
    void Show(std::string word);
    /// Lets `dt` seconds of the window's frames go by.
    void Advance(float dt);
    /// The word showing, empty when none.
    const std::string& Word() const { return word; }
    /// How opaque it is now: 1 while it stays, down to 0 over its fade.
    float Opacity() const;
    /// Draws the word, if one shows.
    void Draw(ImDrawList& list, const ScreenLayout& layout, const TextPainter& text) const;

private:
    std::string word;
    float age = 0.f;
};

}  // namespace render
