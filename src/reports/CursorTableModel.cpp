/*
 * Shows an open TableCursor in a grid view, with one column per field and one row per record.
 * Cells are read from the cursor only when the view asks for them. reload and clear change the
 * model's state only between beginResetModel and endResetModel, so attached views drop their old
 * indexes. data formats each cell with cursorvalues::textOf, using the kind of the field for that
 * column.
 */
#include "CursorTableModel.h"

#include "data/CursorValues.h"
#include "data/TableCursor.h"

CursorTableModel::CursorTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CursorTableModel::reload(TableCursor& cursor)
{
    beginResetModel();
    titles_.clear();
    // The pointer is dropped before the active check, so an inactive cursor leaves an empty model
    // and no stale pointer.
    cursor_ = nullptr;
    rows_ = 0;
    if (cursor.isActive()) {
        for (const FieldDef& def : cursor.fieldDefs())
            titles_ << def.name;
        cursor_ = &cursor;
        // The count is taken once here; records the cursor gains or loses later are not seen until
        // the next reload.
        rows_ = cursor.recordCount();
    }
    endResetModel();
}

void CursorTableModel::clear()
{
    beginResetModel();
    titles_.clear();
    cursor_ = nullptr;
    rows_ = 0;
    endResetModel();
}

int CursorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int CursorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant CursorTableModel::data(const QModelIndex& index, int role) const
{
    // A null cursor_ also covers the time after clear(), when the view may still ask for cells.
    if (!cursor_ || !checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    const auto& defs = cursor_->fieldDefs();
    return cursorvalues::textOf(cursor_->visibleValue(index.row(), index.column()),
                                defs[size_t(index.column())].kind);
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return titles_.value(section);
    // Rows are numbered from 1: section 0 shows "1".
    return section + 1;
}
