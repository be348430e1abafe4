#include "CursorTableModel.h"

#include "data/TableCursor.h"

CursorTableModel::CursorTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CursorTableModel::reload(TableCursor& cursor)
{
    beginResetModel();
    titles_.clear();
    rows_.clear();
    if (cursor.isActive()) {
        for (const FieldDef& def : cursor.fieldDefs())
            titles_ << def.name;
        const int current = cursor.recNo();
        for (cursor.first(); !cursor.eof(); cursor.next()) {
            QStringList row;
            for (int i = 0; i < cursor.fieldCount(); ++i)
                row << cursor.field(i).asString();
            rows_.push_back(row);
        }
        if (current > 0)
            cursor.setRecNo(current);
        else
            cursor.first();
    }
    endResetModel();
}

void CursorTableModel::clear()
{
    beginResetModel();
    titles_.clear();
    rows_.clear();
    endResetModel();
}

int CursorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int CursorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant CursorTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return rows_[size_t(index.row())].value(index.column());
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return titles_.value(section);
    return section + 1;
}
