#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

/// A piece of a label's text as the window draws it: plain text, or an inline icon.
struct TextRun {
    std::string text;
    /// Index of the inline icon (0: the coin), or -1 for plain text.
    int sprite = -1;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// A line of text on screen. The text may hold inline icons as "<sprite=N>"
/// ("<sprite=0>" is the coin), which the window draws in the flow of the text.
class TextLabel : public Component {
    HOLE_COMPONENT(TextLabel)
public:
    std::string text;
    /// Height of the glyphs in reference pixels (see RectLayout).
    float fontSize = 48.f;
    glm::vec3 color{1.f};
    /// Opacity, 0 transparent … 1 opaque.
    float alpha = 1.f;
    TextAlignment alignment = TextAlignment::Center;

    /// `text` cut into plain runs and inline icons, in reading order, without empty
    /// runs. A tag that is not exactly "<sprite=" digits ">" stays plain text.
    static std::vector<TextRun> SplitRuns(std::string_view text);

    void Reflect(FieldVisitor& fields) override;
};

}  // namespace engine
