#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

class TableCursor;

// The rows of an open cursor for a grid: one column per field, titled with
// the field's name, the texts as the cursor gives them. The grid reads the
// rows it paints straight from the cursor, so a selection of 100,000 rows
// shows at once and no copy of them is made. `reload` shows the cursor
// afresh (a closed cursor gives an empty grid); the cursor must stay open,
// or `clear` be called, for as long as the grid shows it.
class CursorTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CursorTableModel(QObject* parent = nullptr);

    void reload(TableCursor& cursor);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TableCursor* cursor_ = nullptr;
    QStringList titles_;
    int rows_ = 0;
};
