#include "RecordWindow.h"

#include "FillBar.h"
#include "app/TGlobals.h"
#include "mainwin/BackgroundFill.h"
#include "mainwin/FaceButton.h"
#include "mainwin/SystemColors.h"
#include "mainwin/WindowStyle.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>

#include <cstring>

// How a record window takes its colours and type from the options.

namespace {

// A control's own colours, in every state, as the roles the toolkit's
// styles paint it with: its face and field in `back`, its text in `text`
// (a placeholder at half strength).
void giveColors(QWidget* control, const QBrush& back, const QColor& text)
{
    QPalette colors = control->palette();
    QColor placeholder = text;
    placeholder.setAlpha((text.alpha() + 1) / 2);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role :
             {QPalette::Base, QPalette::Button, QPalette::Window, control->backgroundRole()})
            colors.setBrush(group, role, back);
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, control->foregroundRole()})
            colors.setColor(group, role, text);
        colors.setColor(group, QPalette::PlaceholderText, placeholder);
        // The bevels of frames and buttons, shaded from a plain colour.
        if (back.style() == Qt::SolidPattern) {
            const QColor plain = back.color();
            colors.setColor(group, QPalette::Light, plain.lighter(115));
            colors.setColor(group, QPalette::Midlight, plain.lighter(107));
            colors.setColor(group, QPalette::Dark, plain.darker(150));
            colors.setColor(group, QPalette::Shadow, plain.darker(300));
        }
    }
    control->setPalette(colors);
    // A field's scroll bars keep the desktop's colours.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        WindowStyle::keepDesktopScrollBars(area);
}

bool is(const char* role, const char* name)
{
    return std::strcmp(role, name) == 0;
}

} // namespace

void RecordWindow::setColorRole(QWidget* control, const char* role)
{
    control->setProperty("colorRole", QLatin1String(role));
    for (auto& given : colorRoles_) {
        if (given.first == control) {
            given.second = role;
            return;
        }
    }
    colorRoles_.emplace_back(control, role);
}

void RecordWindow::ApplyColors()
{
    const TGlobals& g = Globals();
    // The panel's gradient under the controls, the selection colour round
    // it, the toolbar's gradient under the buttons.
    BackgroundFill::set(client_, toQColor(g.SelectionStartColor));
    BackgroundFill::set(Frame1, WindowStyle::gradientBrush(g.SelectionStartColor, g.SelectionEndColor));
    BackgroundFill::set(ToolBar1, WindowStyle::gradientBrush(g.ToolbarStartColor, g.ToolbarEndColor));
    const FaceButton::Colors faces{toQColor(g.ButtonStartColor), toQColor(g.ButtonEndColor),
                                   toQColor(g.ButtonTextColor), FaceButton::Hover::TurnsFace};
    for (FaceButton* button : ToolBar1->findChildren<FaceButton*>(Qt::FindDirectChildrenOnly))
        button->setColors(faces);
    // A window of its own shows its menu bar; the bar's sheet colours its
    // few items (and its menus) alone. A child window's bar stays hidden (its
    // menus join the main window's), so it is left as it is.
    if (!menuBar()->isHidden())
        menuBar()->setStyleSheet(QStringLiteral("QMenuBar { background: %1; color: %2; }")
                                     .arg(WindowStyle::gradient(g.ToolbarStartColor, g.ToolbarEndColor),
                                          toCss(g.ToolbarTextColor)));

    // Labels, entries, stamp lines and lists follow the bold option; the
    // buttons, the window and the panel keep their fonts. Only the weight is
    // set: family and size stay the window's.
    QFont weight;
    weight.setBold(true);
    const QColor labelText = toQColor(g.SelectionTextColor);
    for (const auto& [control, role] : colorRoles_) {
        if (auto* bar = qobject_cast<FillBar*>(control)) {
            bar->setColors(toQColor(g.ListColor), toQColor(g.ListTextColor));
            continue;
        }
        if (is(role, "label") || is(role, "stamp"))
            giveColors(control, Qt::transparent, labelText);
        else if (is(role, "entry"))
            giveColors(control, toQColor(g.EntryColor), toQColor(g.EntryTextColor));
        else if (is(role, "list"))
            giveColors(control, toQColor(g.ListColor), toQColor(g.ListTextColor));
        control->setFont(g.UseBoldType ? weight : QFont());
    }
    fitToType();
    // The cells' layouts keep their old measures until the next layout pass,
    // and the window takes its first size before that: they measure the new
    // type now.
    for (const auto& cell : cells_)
        cell.second->invalidate();
    Frame1->updateGeometry();
}
