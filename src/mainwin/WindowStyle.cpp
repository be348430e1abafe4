#include "WindowStyle.h"

#include "SystemColors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace WindowStyle {

QString gradient(TColor start, TColor end)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(toCss(start), toCss(end));
}

QString selectionWindowSheet(const TGlobals& g)
{
    const QString text = toCss(g.SelectionTextColor);
    // The button face runs from the start colour to the end colour and back:
    // the lower half mirrors the upper.
    const QString buttonFace =
        QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.5 %2, stop:1 %1)")
            .arg(toCss(g.ButtonStartColor), toCss(g.ButtonEndColor));
    const QString buttonHover =
        QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:0.5 %1, stop:1 %2)")
            .arg(toCss(g.ButtonStartColor), toCss(g.ButtonEndColor));
    return QStringLiteral(
               "QDialog, QMainWindow, QMdiSubWindow > QWidget { background: %1; color: %2; }\n"
               "*[gradientPanel=\"true\"] { background: %3; color: %2; }\n"
               "QLabel, QCheckBox, QRadioButton, QGroupBox { color: %2; background: transparent; }\n"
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
    window->setStyleSheet(selectionWindowSheet(g));
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<QLineEdit*>(child)
            || qobject_cast<QTextEdit*>(child) || qobject_cast<QPlainTextEdit*>(child)
            || qobject_cast<QAbstractItemView*>(child) || qobject_cast<QComboBox*>(child)
            || qobject_cast<QAbstractButton*>(child))
            setBold(child, g.UseBoldType);
    }
}

void markGradientPanel(QWidget* panel)
{
    panel->setProperty("gradientPanel", true);
    panel->setAttribute(Qt::WA_StyledBackground, true);
}

void setBold(QWidget* widget, bool bold)
{
    QFont font = widget->font();
    if (font.bold() != bold) {
        font.setBold(bold);
        widget->setFont(font);
    }
}

} // namespace WindowStyle
