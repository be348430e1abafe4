/*
 * Shows the cursor's visible rows as a read-only table without moving the cursor. reload() resets
 * the model and caches the row count, the field index of each column and the current row. data()
 * then reads each cell in place by row and field index. Column 0 has no field; it only draws a
 * marker on the row that was current at the last reload() or currentRowChanged(). Date columns
 * hold numbers and are shown as text, and the event text is flattened to one line in the grid.
 */
#include "ScheduleDetailModel.h"

#include "app/DisplayFormats.h"
#include "data/TableCursor.h"

namespace {

// Field names by Column; the Indicator column has none, so its cached field index stays -1.
const char* const fieldNames[ScheduleDetailModel::ColumnCount] = {
    nullptr, "ScheduleName", "ScheduleBeginTime", "ScheduleEndTime", "ScheduleDateTimeDisp", "ScheduleEvent",
    "DateCreated"};

const char* const titles[ScheduleDetailModel::ColumnCount] = {"",     "Name",  "Begin Time", "End Time",
                                                              "Date", "Event", "Created"};

} // namespace

ScheduleDetailModel::ScheduleDetailModel(TableCursor& cursor, QObject* parent)
    : QAbstractTableModel(parent), cursor_(cursor)
{
    reload();
}

int ScheduleDetailModel::cursorRow() const
{
    if (!cursor_.isActive() || cursor_.isEmpty())
        return -1;
    // recNo() counts from 1 and the model's rows from 0, so record 1 is row 0.
    return cursor_.recNo() - 1;
}

void ScheduleDetailModel::reload()
{
    beginResetModel();
    // An inactive cursor gives an empty grid, and every field index is -1.
    rows_ = cursor_.isActive() ? cursor_.recordCount() : 0;
    for (int column = 0; column < ColumnCount; ++column)
        fields_[column] = fieldNames[column] && cursor_.isActive()
                              ? cursor_.fieldIndex(QLatin1String(fieldNames[column]))
                              : -1;
    current_ = cursorRow();
    endResetModel();
}

void ScheduleDetailModel::currentRowChanged()
{
    const int now = cursorRow();
    if (now == current_)
        return;
    // Only the rows that lost and gained the marker are repainted. Either may be -1, or past the
    // end when rows changed without reload(), and is then skipped.
    const int before = current_;
    current_ = now;
    for (int row : {before, now})
        if (row >= 0 && row < rows_)
            emit dataChanged(index(row, Indicator), index(row, ColumnCount - 1));
}

int ScheduleDetailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int ScheduleDetailModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int ScheduleDetailModel::fieldOf(int column) const
{
    return column >= 0 && column < ColumnCount ? fields_[column] : -1;
}

QVariant ScheduleDetailModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const int column = index.column();
    if (column == Indicator) {
        if (role == Qt::DisplayRole)
            return index.row() == current_ ? QStringLiteral("\u25B6") : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Read by visible row and field index, so painting the grid never moves the cursor's own
    // current row.
    const QVariant value = cursor_.visibleValue(index.row(), fieldOf(column));
    switch (column) {
    case Date:
    case Created:
        // A null value shows as empty text rather than the text of a converted zero.
        return value.isNull() ? QString() : dateTimeText(value.toDouble());
    case Event: {
        // One line in the grid; the whole text in the tool tip.
        QString text = value.toString();
        if (role == Qt::DisplayRole)
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    default:
        return value.toString();
    }
}

QVariant ScheduleDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Vertical headers stay empty.
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
    return {};
}
