#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <functional>

// Checks that a window fits its font: every text inside its control, no two
// controls on top of each other, nothing outside the part of its parent that
// can be seen.
//
// How to use it in a window test (the window built with layouts):
//
//     window->show();
//     QVERIFY(QTest::qWaitForWindowExposed(window));
//     QVERIFY_LAYOUT(window);          // as it opens
//     QVERIFY_LAYOUT_SHRUNK(window);   // made small: it scrolls, nothing is cut
//
// Run it with bold type on (the widest texts) as well as off. Register the
// test with quillery_add_window_test (tests/CMakeLists.txt): it runs the
// program at scale factors 1 and 2, with only the fonts a fresh machine has.
//
// clippedTexts and overlappingChildren are the older single checks that
// windows placed at fixed positions still use.

namespace LayoutChecks {

inline bool insideCalendar(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
}

inline QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The room a label's text has and whether the text fits it.
inline bool labelTextFits(const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty())
        return true;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        // A document lays out at whole pixels; a pixel of rounding is no cut.
        return doc.idealWidth() <= room.width() + 1 && doc.size().height() <= room.height() + 1;
    }
    const QFontMetrics metrics(label->font());
    // With a buddy, "&" marks the mnemonic and takes no room of its own.
    // Measured from the top: centring in a tall box rounds the height up.
    const int flags = int(label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop
        | (label->wordWrap() ? Qt::TextWordWrap : 0) | (label->buddy() ? Qt::TextShowMnemonic : 0);
    const QRect needed = metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), flags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// A button caption without its mnemonic marks.
inline QString captionText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return shown;
}

// Whether a push button's, check box's or radio button's caption fits the
// part of the button the style leaves for it.
inline bool buttonTextFits(QAbstractButton* button)
{
    const QString text = captionText(button->text());
    if (text.isEmpty())
        return true;
    const QFontMetrics metrics(button->font());
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(button))
        return button->sizeHint().width() <= button->width() && button->sizeHint().height() <= button->height();
    const QRect room = button->style()->subElementRect(element, &option, button);
    int needed = metrics.horizontalAdvance(text);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    return needed <= room.width() && metrics.height() <= room.height();
}

// "name: text" for each label or button under `root` whose text does not fit.
inline QStringList clippedTexts(QWidget* root)
{
    QStringList clipped;
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (insideCalendar(w))
            continue;
        const QFontMetrics metrics(w->font());
        QString text;
        bool fits = true;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            if (text.isEmpty())
                continue;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                              -label->margin(), -label->margin());
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 10000)),
                                                      flags, text);
            fits = needed.width() <= room.width() && needed.height() <= room.height();
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            text = check->text();
            fits = check->sizeHint().width() <= check->width()
                   && check->sizeHint().height() <= check->height();
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            text = button->text();
            // Room for the caption inside the button's padding and border.
            fits = metrics.horizontalAdvance(text) + 14 <= button->width()
                   && metrics.height() + 6 <= button->height();
        } else {
            continue;
        }
        if (!fits)
            clipped << w->objectName() + QStringLiteral(": ") + text;
    }
    return clipped;
}

// "a / b" for each pair of shown children of `parent` whose rectangles meet.
inline QStringList overlappingChildren(QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            children << w;
    QStringList pairs;
    for (int i = 0; i < children.size(); ++i)
        for (int j = i + 1; j < children.size(); ++j)
            if (children[i]->geometry().intersects(children[j]->geometry()))
                pairs << children[i]->objectName() + QStringLiteral(" / ") + children[j]->objectName();
    return pairs;
}

// --- windows built with layouts -------------------------------------------------

// Controls whose own children are Qt's working parts, not the window's.
inline bool keepsInnerParts(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QTabBar*>(w)
        || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QSizeGrip*>(w)
        || qobject_cast<const QAbstractButton*>(w);
}

// The children of `parent` the user sees as controls of their own.
inline QList<QWidget*> shownControls(const QWidget* parent)
{
    QList<QWidget*> shown;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden())
            shown << w;
    }
    return shown;
}

// Qt's own working parts and windows inside an MDI area (which may overlap
// and scroll) take no part in the overlap and outside checks.
inline bool placedByWindow(const QWidget* w)
{
    return !w->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<const QSizeGrip*>(w)
        && !qobject_cast<const QMdiSubWindow*>(w);
}

// True when `parent` is the part of a scroll area its content moves in: what
// lies beyond it is reached by scrolling.
inline bool scrolls(const QWidget* parent)
{
    auto* area = qobject_cast<const QAbstractScrollArea*>(parent ? parent->parentWidget() : nullptr);
    return area && area->viewport() == parent;
}

// One line for each fault under `root` (its children, their children...):
//   "clipped: name: text"   a label, button, check box, group or tab caption
//                           that does not fit
//   "overlap: a / b"        two shown siblings whose rectangles meet
//   "outside: name in p"    a shown child reaching past its parent's visible
//                           area (a scroll area's content may)
// Show the window first: layouts place their controls when it shows.
inline QStringList layoutFaults(QWidget* root)
{
    QStringList faults;
    if (!root->isVisible()) {
        faults << QStringLiteral("not shown: ") + nameOf(root);
        return faults;
    }
    QApplication::processEvents(); // pending layout requests
    const std::function<void(QWidget*)> visit = [&](QWidget* parent) {
        const QList<QWidget*> children = shownControls(parent);
        const bool ownParts = keepsInnerParts(parent) || qobject_cast<QAbstractScrollArea*>(parent);
        if (!ownParts) {
            for (int i = 0; i < children.size(); ++i) {
                const QWidget* a = children[i];
                if (!placedByWindow(a))
                    continue;
                if (!scrolls(parent) && !parent->rect().contains(a->geometry()))
                    faults << QStringLiteral("outside: %1 in %2").arg(nameOf(a), nameOf(parent));
                for (int j = i + 1; j < children.size(); ++j) {
                    const QWidget* b = children[j];
                    if (!placedByWindow(b))
                        continue;
                    if (a->geometry().intersects(b->geometry()))
                        faults << QStringLiteral("overlap: %1 / %2").arg(nameOf(a), nameOf(b));
                }
            }
        }
        for (QWidget* child : children) {
            if (insideCalendar(child))
                continue;
            bool fits = true;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(child)) {
                text = label->text();
                fits = labelTextFits(label);
            } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                text = button->text();
                fits = buttonTextFits(button);
            } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
                text = group->title();
                const int needed = QFontMetrics(group->font()).horizontalAdvance(captionText(text))
                    + (group->isCheckable() ? 20 : 0) + 8;
                fits = text.isEmpty() || needed <= group->width();
            } else if (auto* tabs = qobject_cast<QTabBar*>(child)) {
                // Every tab at its full width: none elided, none scrolled away.
                const bool across = tabs->shape() == QTabBar::RoundedNorth || tabs->shape() == QTabBar::RoundedSouth
                    || tabs->shape() == QTabBar::TriangularNorth || tabs->shape() == QTabBar::TriangularSouth;
                const QSize wanted = tabs->sizeHint();
                fits = across ? wanted.width() <= tabs->width() : wanted.height() <= tabs->height();
                for (int i = 0; i < tabs->count(); ++i)
                    text += (i ? QStringLiteral(" | ") : QString()) + tabs->tabText(i);
            }
            if (!fits)
                faults << QStringLiteral("clipped: %1: %2").arg(nameOf(child), text);
            visit(child);
        }
    };
    visit(root);
    return faults;
}

// The same checks with the window made smaller than its content (a third of
// its size each way, the smallest it allows): a window that cannot show all
// of itself must scroll instead of cutting texts off or letting controls run
// into each other. The window's size is restored afterwards.
inline QStringList layoutFaultsShrunk(QWidget* window)
{
    const QSize before = window->size();
    window->resize(before / 3);
    QApplication::processEvents();
    QStringList faults = layoutFaults(window);
    window->resize(before);
    QApplication::processEvents();
    for (QString& fault : faults)
        fault.prepend(QStringLiteral("(shrunk) "));
    return faults;
}

} // namespace LayoutChecks

// Fails the test with the list of faults when there is any.
#define QVERIFY_LAYOUT(window)                                                                     \
    do {                                                                                           \
        const QStringList layoutFaultsFound = LayoutChecks::layoutFaults(window);                  \
        QVERIFY2(layoutFaultsFound.isEmpty(), qPrintable(layoutFaultsFound.join(QLatin1Char('\n')))); \
    } while (false)

#define QVERIFY_LAYOUT_SHRUNK(window)                                                              \
    do {                                                                                           \
        const QStringList layoutFaultsFound = LayoutChecks::layoutFaultsShrunk(window);            \
        QVERIFY2(layoutFaultsFound.isEmpty(), qPrintable(layoutFaultsFound.join(QLatin1Char('\n')))); \
    } while (false)
