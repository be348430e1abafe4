#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteEntry windowEntry{QPalette::Active, QPalette::Window};

// The classic system colour indexes and the palette colour that plays the
// same part on this desktop. Index 25 has no meaning and falls back to Window.
constexpr std::array<PaletteEntry, 31> systemColorTable{{
    {QPalette::Active, QPalette::Button},          // 0 scroll bar track
    {QPalette::Active, QPalette::Dark},            // 1 desktop background
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Active, QPalette::Midlight},        // 3 inactive caption: a grey that black text reads on
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window: the background of text areas
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::WindowText},      // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text, drawn on the active caption
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Active, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace, as an empty MDI area
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey (disabled) text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Active, QPalette::WindowText},      // 19 inactive caption text, drawn on Midlight
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Light},           // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
    windowEntry,                                   // 25 unused
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item (links)
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient end
    {QPalette::Active, QPalette::Light},           // 28 inactive caption gradient end
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
}};

constexpr TColor systemFlag = 0xFF000000u;

} // namespace

QColor toQColor(TColor c)
{
    if ((c & systemFlag) == systemFlag) {
        const TColor index = c & 0x00FFFFFFu;
        const PaletteEntry entry = index < systemColorTable.size() ? systemColorTable[index] : windowEntry;
        return QGuiApplication::palette().color(entry.group, entry.role);
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QString toCss(TColor c)
{
    return toQColor(c).name(QColor::HexRgb);
}

TColor fromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<TColor>(rgb.red()) | (static_cast<TColor>(rgb.green()) << 8)
           | (static_cast<TColor>(rgb.blue()) << 16);
}
