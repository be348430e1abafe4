#pragma once

#include <QTreeWidget>

// A one-column tree whose column is always as wide as its widest shown item,
// so a long text scrolls sideways instead of being cut short.
//
// The header's own "resize to contents" mode gives the same width but
// measures every shown item again each time the view lays itself out: four
// times for one fill, and for the trees on hidden pages too. This tree
// measures once after each change that can change a width (items added,
// removed or changed, a branch opened or closed, a new type or style), and
// a tree on a hidden page only when it is next shown.
class FittingTreeWidget : public QTreeWidget
{
public:
    explicit FittingTreeWidget(QWidget* parent = nullptr);

protected:
    void updateGeometries() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void markStale();
    void fitIfStale();

    bool stale_ = true;
    bool fitQueued_ = false;
};
