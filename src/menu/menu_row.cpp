#include "menu/menu_row.h"

#include <cstdint>

#include "natives/natives.h"
#include "runtime/compiler_hints.h"

namespace {

struct Rgba {
    std::int32_t red, green, blue, alpha;
};

constexpr std::int32_t textFont = 4;
constexpr std::int32_t lineHeightFont = 0;
constexpr float rowTopOffset = 0.00278f;
constexpr float textMargin = 0.005f;
// The rectangle starts at the screen's left edge: 0 pixels, which scaled by
// the (positive, finite) pixel width is exactly +0.0.
constexpr float left = 0.0f;

// Both text passes start with these six style calls. Inlined into the row
// they cost no call of their own (GCC would keep one out-of-line copy): the
// menu budget.

VALTRANE_ALWAYS_INLINE void setTextStyle(float scale, Rgba colour) {
    setTextFont(textFont);
    setTextScale(0.0f, scale);
    setTextColour(colour.red, colour.green, colour.blue, colour.alpha);
    setTextCentre(false);
    setTextDropShadow(0, 0, 0, 0, 0);
    setTextEdge(0, 0, 0, 0, 0);
}

}  // namespace

void drawMenuRow(const char* caption, float lineWidth, float lineHeight, float lineTop, float textLeft,
                 bool active, bool title) {
    Rgba textColour{0, 0, 0, 255};
    Rgba rectColour{255, 255, 255, 255};
    float scale = 0.35f;
    if (active) {
        rectColour = {181, 181, 181, 255};
        scale = 0.4f;
    }
    if (title) {
        textColour = {255, 255, 255, 255};
        rectColour = {0, 0, 0, 255};
        scale = 0.4f;
    }

    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    screenResolution(&screenWidth, &screenHeight);
    // A screen the game reports as empty would turn every fraction below into
    // an infinity or a NaN; draw nothing rather than hand those to the game.
    if (screenWidth <= 0 || screenHeight <= 0) return;

    const float rx = 1.0f / static_cast<float>(screenWidth);
    const float ry = 1.0f / static_cast<float>(screenHeight);
    const float width = rx * lineWidth;
    const float top = ry * lineTop;
    const float textX = rx * textLeft;
    const float margin = ry * lineHeight;
    const float rectTop = top + rowTopOffset;
    const float textY = (rectTop + margin) - textMargin;

    setTextStyle(scale, textColour);
    beginDisplayText("STRING");
    addTextComponentString(caption);
    endDisplayText(textX, textY);

    setTextStyle(scale, textColour);
    beginLineCount("STRING");
    addTextComponentString(caption);
    const std::int32_t lineCount = endLineCount(textX, textY);

    const float lineHeightOnScreen = textScaleHeight(scale, lineHeightFont);
    const float height =
        ((static_cast<float>(lineCount) * lineHeightOnScreen) + (margin * 2.0f)) + textMargin;
    drawRect(width * 0.5f + left, height * 0.5f + rectTop, width, height, rectColour.red, rectColour.green,
             rectColour.blue, rectColour.alpha);
}
