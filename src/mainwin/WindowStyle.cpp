/*
 * Builds Qt style-sheet strings and gradient brushes from the TGlobals colours, applies them to
 * windows, narrows label type to fit, and holds one program-wide list of restyle callbacks.
 * selectionWindowSheet combines gradient, buttonFace and buttonHoverFace into a single sheet.
 * applySelectionColors sets that sheet on a window, sets bold or normal type on its text-bearing
 * children, and only then calls DialogLayout::settle. condenseToFit stores each label's unnarrowed
 * point size in a dynamic property, so every later call starts from that size. onSettingsApplied
 * adds callbacks to the static list, and settingsApplied runs them.
 */
#include "WindowStyle.h"

#include "DialogLayout.h"
#include "OwnedCallbacks.h"
#include "SystemColors.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

namespace WindowStyle {

QString gradient(TColor start, TColor end)
{
    // Style-sheet gradient coordinates are relative to the styled box. Running from (0,0) to (0,1)
    // therefore paints top to bottom over any height.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(toCss(start), toCss(end));
}

QBrush gradientBrush(TColor start, TColor end)
{
    QLinearGradient wash(0, 0, 0, 1);
    // ObjectBoundingMode makes (0,0)-(0,1) mean the top and bottom of whatever shape is filled, so
    // one brush serves areas of any size.
    wash.setCoordinateMode(QGradient::ObjectBoundingMode);
    wash.setColorAt(0, toQColor(start));
    wash.setColorAt(1, toQColor(end));
    return QBrush(wash);
}

QString buttonFace(TColor start, TColor end)
{
    // The start colour sits at both ends and the end colour at the middle stop, so the face is
    // symmetric about its centre line.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.5 %2, stop:1 %1)")
        .arg(toCss(start), toCss(end));
}

QString buttonHoverFace(TColor start, TColor end)
{
    // Swapping the arguments puts the end colour at the edges and the start colour in the middle.
    return buttonFace(end, start);
}

QString selectionWindowSheet(const TGlobals& g)
{
    const QString text = toCss(g.SelectionTextColor);
    const QString buttonFace = WindowStyle::buttonFace(g.ButtonStartColor, g.ButtonEndColor);
    const QString buttonHover = buttonHoverFace(g.ButtonStartColor, g.ButtonEndColor);
    // The first arg call, with seven values, fills %1 to %7; the second call fills the lowest
    // markers left, %8 to %11. Every occurrence of %2 (selection text) and %5 (button text) takes
    // the same value.
    return QStringLiteral(
               "QDialog, QMainWindow, QMdiSubWindow > QWidget { background: %1; color: %2; }\n"
               "*[gradientPanel=\"true\"] { background: %3; color: %2; }\n"
               "QLabel, QGroupBox { color: %2; background: transparent; }\n"
               // "background: none" keeps the check box's square drawn; a
               // transparent background would empty it.
               "QCheckBox, QRadioButton { color: %2; background: none; }\n"
               "QPushButton { background: %4; color: %5; border: 1px solid #6d6d6d;"
               " border-radius: 3px; padding: 2px 6px; }\n"
               "QPushButton:hover { background: %6; }\n"
               "QPushButton:pressed { background: %7; }\n"
               "QPushButton:focus { border: 1px solid %5; }\n"
               "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox:editable"
               " { background: %8; color: %9; }\n"
               "QAbstractItemView, QComboBox:!editable { background: %10; color: %11; }\n")
        .arg(toCss(g.SelectionStartColor), text,
             gradient(g.SelectionStartColor, g.SelectionEndColor), buttonFace,
             toCss(g.ButtonTextColor), buttonHover, toCss(g.ButtonStartColor))
        .arg(toCss(g.EntryColor), toCss(g.EntryTextColor), toCss(g.ListColor),
             toCss(g.ListTextColor));
}

void applySelectionColors(QWidget* window, const TGlobals& g)
{
    // findChildren searches at every depth. Bold or normal type is set on each label, entry, list,
    // combo box and button found, whether or not UseBoldType changed.
    window->setStyleSheet(selectionWindowSheet(g));
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<QLineEdit*>(child)
            || qobject_cast<QTextEdit*>(child) || qobject_cast<QPlainTextEdit*>(child)
            || qobject_cast<QAbstractItemView*>(child) || qobject_cast<QComboBox*>(child)
            || qobject_cast<QAbstractButton*>(child))
            setBold(child, g.UseBoldType);
    }
    // Called last, after every font change above.
    DialogLayout::settle(window);
}

void markGradientPanel(QWidget* panel)
{
    // The property matches the sheet's *[gradientPanel="true"] selector. WA_StyledBackground makes
    // a plain QWidget paint its style-sheet background at all.
    panel->setProperty("gradientPanel", true);
    panel->setAttribute(Qt::WA_StyledBackground, true);
}

void keepDesktopScrollBars(QAbstractScrollArea* area)
{
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        // The application palette for the scroll bar's class, with every role marked as explicitly
        // set, so nothing from the area's own palette is inherited into the bar.
        QPalette desktop = QApplication::palette(bar);
        desktop.setResolveMask(~QPalette::ResolveMask(0));
        bar->setPalette(desktop);
    }
}

void setBold(QWidget* widget, bool bold)
{
    QFont font = widget->font();
    // The font is touched only when its boldness differs; a widget already right keeps its font as
    // it is.
    if (font.bold() != bold) {
        font.setBold(bold);
        widget->setFont(font);
    }
}

QString tabSheet(TColor start, TColor end, TColor text)
{
    // %1 is the tab's normal gradient, %2 the reversed one shown on hover, and %3 the text colour,
    // also used for the hover border. Unselected tabs sit 2px lower, so the selected one stands
    // taller. The pane's top: -1px lets the tabs overlap its border.
    return QStringLiteral(
               "QTabWidget::pane { border: 1px solid #6d6d6d; top: -1px; }\n"
               "QTabBar::tab { background: %1; color: %3; border: 1px solid #6d6d6d;"
               " border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px;"
               " padding: 4px 6px; margin-right: 1px; }\n"
               "QTabBar::tab:!selected { margin-top: 2px; }\n"
               "QTabBar::tab:hover { background: %2; border-color: %3; }\n")
        .arg(gradient(start, end), gradient(end, start), toCss(text));
}

namespace {

// Name of the dynamic property that keeps a label's point size from before its first narrowing.
const char* const kBaseSize = "condenseBasePointSize";

bool allFit(const QList<QLabel*>& labels, const QFont& font)
{
    const QFontMetricsF metrics(font);
    for (const QLabel* label : labels) {
        // Room is the contents width less the margin on both sides and the indent. For example,
        // contents 120, margin 2 and indent 4 leave 112 for the text.
        const qreal room = label->contentsRect().width() - 2 * label->margin() - label->indent();
        if (metrics.horizontalAdvance(label->text()) > room)
            return false;
    }
    return true;
}

} // namespace

void condenseToFit(const QList<QLabel*>& labels)
{
    // With no labels there is no font to start from.
    if (labels.isEmpty())
        return;
    // Start from the labels' own type, unnarrowed.
    QFont font = labels.first()->font();
    // A label narrowed before carries its original size here. Restoring it stops shrinking from
    // compounding over repeated calls, while a bold change made in between stays.
    const QVariant base = labels.first()->property(kBaseSize);
    if (base.isValid())
        font.setPointSizeF(base.toReal());
    font.setStretch(QFont::Unstretched);

    // The stretch steps from 100 down by 2 to 70, at most 15 tries. A font that still overflows at
    // 70 then loses half a point per try until it fits or is at or below 6; from 9 points it tries
    // 8.5, 8, and so on down to 6.
    QFont fitted = font;
    // Condensed faces down to 70 % stay easy to read; past that a smaller
    // size reads better than a squeezed face.
    for (int stretch = 100; !allFit(labels, fitted) && stretch > 70; stretch -= 2)
        fitted.setStretch(stretch - 2);
    while (!allFit(labels, fitted) && fitted.pointSizeF() > 6.0)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);

    for (QLabel* label : labels) {
        // The base is recorded only once, from the unnarrowed size, so a narrowed size never
        // becomes the base.
        if (!label->property(kBaseSize).isValid())
            label->setProperty(kBaseSize, font.pointSizeF());
        // Each label keeps its own family and weight; only stretch and size come from the fitted
        // font.
        QFont own = label->font();
        own.setStretch(fitted.stretch());
        own.setPointSizeF(fitted.pointSizeF());
        label->setFont(own);
    }
}

namespace {

OwnedCallbacks<void>& restylers()
{
    // One list for the whole program, made on first use.
    static OwnedCallbacks<void> list;
    return list;
}

} // namespace

void onSettingsApplied(QObject* owner, std::function<void()> restyle)
{
    restylers().add(owner, std::move(restyle));
}

void settingsApplied()
{
    // Runs every callback registered through onSettingsApplied.
    restylers().runAll();
}

} // namespace WindowStyle
