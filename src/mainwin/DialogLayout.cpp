/*
 * Provides helpers that build small dialogs: named buttons, a panel filling the window, a bottom
 * button row, the starting size and forced layout passes. The functions are independent of each
 * other. spreadButtons applies keepDesignedMinimum to each button, and startAtDesignedSize
 * activates the layout first so the minimum size is current.
 */
#include "DialogLayout.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace DialogLayout {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    return button;
}

void fillWith(QWidget* window, QWidget* panel)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
}

void keepDesignedMinimum(QPushButton* button, QSize designed)
{
    button->setMinimumSize(designed);
    // Horizontally the button can grow past the minimum to fit a longer caption. Vertically it
    // keeps its size hint.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QHBoxLayout* spreadButtons(const QList<QPushButton*>& buttons, int sideMargin)
{
    // The row has no parent, so the caller must add it to a layout.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->setSpacing(8);
    for (int i = 0; i < buttons.size(); ++i) {
        // Stretches go only between buttons, so the ends keep just the side margin. Three buttons
        // get two equal gaps.
        if (i > 0)
            row->addStretch(1);
        keepDesignedMinimum(buttons[i]);
        row->addWidget(buttons[i]);
    }
    return row;
}

void startAtDesignedSize(QWidget* window, QSize designed)
{
    if (QLayout* layout = window->layout())
        layout->activate();
    // The layout is activated first so minimumSizeHint reflects the content. For example, designed
    // 300×200 with a minimum of 320×180 starts at 320×200.
    window->resize(designed.expandedTo(window->minimumSizeHint()));
}

void settle(QWidget* window)
{
    // Outer layouts first: they hand the inner containers their sizes.
    QList<QWidget*> containers{window};
    containers += window->findChildren<QWidget*>();
    // findChildren searches recursively, so containers on hidden pages are included.
    for (QWidget* w : std::as_const(containers)) {
        if (QLayout* layout = w->layout())
            layout->activate();
    }
}

} // namespace DialogLayout
