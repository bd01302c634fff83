/*
 * Cuts label text into plain and icon runs in a single pass from left to right, and exposes the
 * label's fields to a visitor. Text that fails as a tag goes back through the same path as
 * ordinary text.
 */
#include "engine/ui/TextLabel.h"

#include <charconv>

namespace engine {

HOLE_REGISTER_COMPONENT(TextLabel)

std::vector<TextRun> TextLabel::SplitRuns(std::string_view text) {
    constexpr std::string_view open = "<sprite=";
    std::vector<TextRun> runs;
    auto addPlain = [&runs](std::string_view piece) {
        if (piece.empty()) return;
        // Joins neighbouring plain pieces, so a rejected tag does not split the text around it.
        if (!runs.empty() && runs.back().sprite < 0) runs.back().text += piece;
        else runs.push_back({std::string(piece), -1});
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t tag = text.find(open, at);
        if (tag == std::string_view::npos) {
            addPlain(text.substr(at));
            break;
        }
        addPlain(text.substr(at, tag - at));
        const char* digits = text.data() + tag + open.size();
        const char* end = text.data() + text.size();
        int sprite = -1;
        const auto [past, error] = std::from_chars(digits, end, sprite);
        // from_chars accepts a minus sign, hence the check for a negative index; testing past
        // against end comes before reading the character there.
        if (error == std::errc() && sprite >= 0 && past != end && *past == '>') {
            runs.push_back({"", sprite});
            at = static_cast<std::size_t>(past - text.data()) + 1;
        } else {
            // Only the opening is consumed: for "<sprite=x>" the scan resumes at "x>", which may
            // itself be followed by a valid tag.
            addPlain(open);
            at = tag + open.size();
        }
    }
    return runs;
}

void TextLabel::Reflect(FieldVisitor& fields) {
    fields("text", text)("fontSize", fontSize)("color", color)("alpha", alpha);
    fields.Enum("alignment", alignment,
                EnumNames{{{"left", int(TextAlignment::Left)}, {"center", int(TextAlignment::Center)}, {"right", int(TextAlignment::Right)}}});
}

}  // namespace engine
