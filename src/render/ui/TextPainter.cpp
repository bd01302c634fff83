#include "render/ui/TextPainter.h"

#include <algorithm>
#include <cfloat>
#include <utility>

#include "render/ui/CoinIcon.h"
#include "render/ui/UiColour.h"
#include "render/ui/ImGuiLayer.h"
#include "render/ui/ScreenLayout.h"

namespace render {

namespace {

// An icon is a little narrower than the line is tall, with a gap after it.
constexpr float iconWidth = 0.92f;
constexpr float iconGap = 0.14f;

// Text too small to read is drawn at the smallest legible size; none at all stays none.
float Legible(float pixels) { return pixels < 1.f ? pixels : std::max(pixels, ScreenLayout::SmallestText); }

}  // namespace

// An icon run takes 0.92 + 0.14 = 1.06 times the text height, so 53 pixels at size 50. The gap
// counts even when the icon ends the text.
ImVec2 TextPainter::Measure(const std::string& text, float pixels) const {
    ImFont* font = fonts.FontFor(pixels);
    float width = 0;
    for (const auto& run : engine::TextLabel::SplitRuns(text))
        width += run.sprite >= 0 ? pixels * (iconWidth + iconGap) : font->CalcTextSizeA(pixels, FLT_MAX, 0.f, run.text.c_str()).x;
    return ImVec2(width, pixels);
}

void TextPainter::Draw(ImDrawList& list, const std::string& text, const engine::ScreenRect& box, const TextStyle& given) const {
    TextStyle style = given;
    style.pixels = Legible(style.pixels);
    TextStyle fitted = style;
    const float width = Measure(text, style.pixels).x;
    float fittedWidth = width;
    if (width > box.width && width > 0) {
        fitted.pixels = style.pixels * box.width / width;
        fittedWidth = box.width;
        // Kept legible, it overflows the box.
        if (Legible(fitted.pixels) > fitted.pixels) {
            fittedWidth = width * Legible(fitted.pixels) / style.pixels;
            fitted.pixels = Legible(fitted.pixels);
        }
    }
    float x = box.x + (box.width - fittedWidth) / 2;
    if (style.alignment == engine::TextAlignment::Left) x = box.x;
    if (style.alignment == engine::TextAlignment::Right) x = box.x + box.width - fittedWidth;
    DrawLine(list, text, ImVec2(x, box.y + (box.height - fitted.pixels) / 2), fitted);
}

void TextPainter::DrawAt(ImDrawList& list, const std::string& text, ImVec2 centre, const TextStyle& given) const {
    TextStyle style = given;
    style.pixels = Legible(style.pixels);
    const ImVec2 size = Measure(text, style.pixels);
    DrawLine(list, text, ImVec2(centre.x - size.x / 2, centre.y - size.y / 2), style);
}

float TextPainter::TakeSmallestDrawn() const { return std::exchange(smallestDrawn, 0.f); }

void TextPainter::DrawLine(ImDrawList& list, const std::string& text, ImVec2 topLeft, const TextStyle& style) const {
    if (style.alpha <= 0.f || style.pixels < 1.f) return;
    if (smallestDrawn <= 0.f || style.pixels < smallestDrawn) smallestDrawn = style.pixels;
    ImFont* font = fonts.FontFor(style.pixels);
    const float px = style.pixels;
    const float outline = std::max(1.f, px * 0.055f);
    // The outline's copies overlap inside the glyphs; as the text fades they must vanish
    // faster than the fill, or a fading text turns dark.
    const float edgeAlpha = style.alpha * style.alpha * style.alpha;
    // Dark enough to hold a light text off the bright grass and sky.
    const ImU32 shadow = UiColour::Of({0.05f, 0.07f, 0.2f}, edgeAlpha * 0.45f);
    const ImU32 edge = UiColour::Of({0.08f, 0.1f, 0.26f}, edgeAlpha * 0.75f);
    const ImU32 fill = UiColour::Of(style.color, style.alpha);
    float x = topLeft.x;
    for (const auto& run : engine::TextLabel::SplitRuns(text)) {
        if (run.sprite >= 0) {
            CoinIcon::Draw(list, ImVec2(x + px * iconWidth / 2, topLeft.y + px * 0.52f), px * iconWidth, style.alpha);
            x += px * (iconWidth + iconGap);
            continue;
        }
        const char* s = run.text.c_str();
        list.AddText(font, px, ImVec2(x, topLeft.y + px * 0.08f), shadow, s);
        for (const ImVec2 d : {ImVec2(-1, -1), ImVec2(1, -1), ImVec2(-1, 1), ImVec2(1, 1), ImVec2(0, 1.3f)})
            list.AddText(font, px, ImVec2(x + d.x * outline, topLeft.y + d.y * outline), edge, s);
        list.AddText(font, px, ImVec2(x, topLeft.y), fill, s);
        x += font->CalcTextSizeA(px, FLT_MAX, 0.f, s).x;
    }
}

}  // namespace render
