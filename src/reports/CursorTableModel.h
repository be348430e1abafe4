#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <vector>

class TableCursor;

// The rows of an open cursor for a grid: one column per field, titled with
// the field's name, the texts as the cursor gives them. `reload` reads the
// cursor again (a closed cursor gives an empty grid); the cursor's current
// row is left where it was.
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
    QStringList titles_;
    std::vector<QStringList> rows_;
};
