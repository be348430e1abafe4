#include "FittingTreeWidget.h"

#include <QEvent>
#include <QHeaderView>
#include <QTimer>

FittingTreeWidget::FittingTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(false);

    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, &FittingTreeWidget::markStale);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &FittingTreeWidget::markStale);
    connect(items, &QAbstractItemModel::rowsMoved, this, &FittingTreeWidget::markStale);
    connect(items, &QAbstractItemModel::dataChanged, this, &FittingTreeWidget::markStale);
    connect(items, &QAbstractItemModel::layoutChanged, this, &FittingTreeWidget::markStale);
    connect(items, &QAbstractItemModel::modelReset, this, &FittingTreeWidget::markStale);
    connect(this, &QTreeView::expanded, this, &FittingTreeWidget::markStale);
    connect(this, &QTreeView::collapsed, this, &FittingTreeWidget::markStale);
}

// The view calls this after every layout of its items, before it paints
// them, so the width is right in the first picture of a change.
void FittingTreeWidget::updateGeometries()
{
    fitIfStale();
    QTreeWidget::updateGeometries();
}

void FittingTreeWidget::showEvent(QShowEvent* event)
{
    QTreeWidget::showEvent(event);
    fitIfStale();
}

void FittingTreeWidget::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        markStale();
}

void FittingTreeWidget::markStale()
{
    stale_ = true;
    // A change the view lays out later is measured then; one it does not
    // lay out again (a text or icon changed in place) is measured when the
    // program is next idle.
    if (fitQueued_)
        return;
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fitQueued_ = false;
        fitIfStale();
    });
}

void FittingTreeWidget::fitIfStale()
{
    if (!stale_ || !isVisible() || header()->count() == 0)
        return;
    stale_ = false;
    // As the header's own mode: the widest of the rows shown and the
    // thousand after them, never narrower than a section may be.
    header()->resizeSection(0, qMax(sizeHintForColumn(0), header()->minimumSectionSize()));
}
