/*
 * Gives index access to the colour fields and the automatic e-mail fields through tables of
 * pointers to members. It also holds the single shared TGlobals instance.
 */
#include "TGlobals.h"

#include <array>

namespace {

using ColorMember = TColor TGlobals::*;

// Line order of the colour file.
constexpr std::array<ColorMember, TGlobals::ColorCount> colorMembers{
    &TGlobals::MainStartColor,      &TGlobals::MainEndColor,     &TGlobals::MainTextColor,
    &TGlobals::ToolbarStartColor,   &TGlobals::ToolbarEndColor,  &TGlobals::ToolbarTextColor,
    &TGlobals::ListColor,           &TGlobals::ListTextColor,    &TGlobals::EntryColor,
    &TGlobals::EntryTextColor,      &TGlobals::DisplayColor,     &TGlobals::DisplayTextColor,
    &TGlobals::SelectionStartColor, &TGlobals::SelectionEndColor, &TGlobals::SelectionTextColor,
    &TGlobals::TipsStartColor,      &TGlobals::TipsEndColor,     &TGlobals::TipsTextColor,
    &TGlobals::ButtonStartColor,    &TGlobals::ButtonEndColor,   &TGlobals::ButtonTextColor,
};

using TextMember = QString TGlobals::*;

constexpr std::array<TextMember, TGlobals::AutoToEMailCount> autoToMembers{
    &TGlobals::AutoToEMail1, &TGlobals::AutoToEMail2, &TGlobals::AutoToEMail3,
    &TGlobals::AutoToEMail4, &TGlobals::AutoToEMail5, &TGlobals::AutoToEMail6,
    &TGlobals::AutoToEMail7, &TGlobals::AutoToEMail8, &TGlobals::AutoToEMail9,
    &TGlobals::AutoToEMail10,
};

} // namespace

TColor& TGlobals::color(int index)
{
    // at throws std::out_of_range outside 0..20, and a negative int becomes a huge size_t, so it
    // throws too. Index 6 is ListColor, not EntryColor, because the table follows the colour
    // file's line order rather than the declaration order.
    return this->*colorMembers.at(static_cast<std::size_t>(index));
}

TColor TGlobals::color(int index) const
{
    return this->*colorMembers.at(static_cast<std::size_t>(index));
}

QString& TGlobals::autoToEMail(int index)
{
    return this->*autoToMembers.at(static_cast<std::size_t>(index));
}

const QString& TGlobals::autoToEMail(int index) const
{
    return this->*autoToMembers.at(static_cast<std::size_t>(index));
}

TGlobals& Globals()
{
    // A function-local static, made on the first call and kept to the end of the run.
    static TGlobals instance;
    return instance;
}
