#pragma once

#include <QAbstractTableModel>
#include <array>

class TableCursor;

// The read-only grid of a schedule's entries: every visible row of the
// cursor, read in place without moving it. The first column marks the
// cursor's current row. The owner calls reload() after the rows changed
// (a save, a delete, another schedule) and currentRowChanged() after a move.
class ScheduleDetailModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Indicator, Name, BeginTime, EndTime, Date, Event, Created, ColumnCount };

    explicit ScheduleDetailModel(TableCursor& cursor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void reload();
    void currentRowChanged();
    int currentRow() const { return current_; } // 0-based; -1 when none

private:
    int fieldOf(int column) const;
    int cursorRow() const;

    TableCursor& cursor_;
    int rows_ = 0;
    int current_ = -1;
    std::array<int, ColumnCount> fields_{};
};
