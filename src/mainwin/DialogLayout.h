#pragma once

#include <QList>
#include <QSize>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

// The pieces the small dialogs are laid out with: a panel filling the
// window, push buttons no smaller than designed, a bottom row of buttons
// spread as designed, and the designed size as the starting size.
namespace DialogLayout {

// A push button named `name` (its object name) with its caption and hint.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint);

// `panel` covers the whole client area of `window`, without margins.
void fillWith(QWidget* window, QWidget* panel);

// A push button at least `designed` large, wider when its caption needs it.
void keepDesignedMinimum(QPushButton* button, QSize designed = QSize(75, 25));

// The bottom row of a dialog: the buttons in order, with equal room between
// them and `sideMargin` pixels at each end, all at least as large as designed.
QHBoxLayout* spreadButtons(const QList<QPushButton*>& buttons, int sideMargin);

// The window starts at its designed client size, or larger where its
// content needs more (a larger font, bold type, a larger scale factor).
void startAtDesignedSize(QWidget* window, QSize designed);

// Lays out `window` and every laid-out container in it now, pages not
// shown included, instead of at the next event: after a change of type the
// controls have their new room at once.
void settle(QWidget* window);

} // namespace DialogLayout
