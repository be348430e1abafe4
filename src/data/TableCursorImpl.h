#pragma once

// The private state of a TableCursor, shared by the three files that
// implement it: TableCursor.cpp (opening, closing, the public calls and
// fields), TableCursorMoves.cpp (order, filter, moving, locate) and
// TableCursorWrites.cpp (append, edit, post, cancel, delete).

#include "PackedRows.h"
#include "SqlConnection.h"
#include "TableCursor.h"

#include <QString>
#include <QVariant>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct TableCursor::Impl
{
    explicit Impl(TableCursor& owner) : q(owner) {}

    // The messages the windows have always shown for a refused operation.
    static inline const QString closedMessage =
        QStringLiteral("Cannot perform this operation on a closed dataset");
    static inline const QString notEditingMessage = QStringLiteral("Dataset not in edit or insert mode");
    static inline const QString emptyMessage =
        QStringLiteral("Cannot perform this operation on an empty dataset");
    static inline const QString readOnlyMessage = QStringLiteral("Cannot modify a read-only dataset");

    // One row as read from the file, its values packed in `store`. Deleted
    // rows stay as tombstones, so that row indexes held in the visible order
    // never shift.
    struct StoredRow
    {
        qint64 rowid = 0;
        const char* values = nullptr; // packed; null once deleted
        bool deleted = false;
    };

    struct ResolvedFilter
    {
        int field = -1;
        QString value;
    };

    // "[name]"; throws DbError for a name that cannot be bracketed.
    static QString bracketed(const QString& name);

    TableCursor& q;

    // Settings, kept across close and open.
    QString connectionString;
    QString tableName;
    QString commandText;
    QString sortText;
    QString filterText;
    bool filtered = false;

    // The open cursor.
    std::unique_ptr<SqlConnection> connection;
    State state = State::Inactive;
    bool readOnly = false;
    std::vector<FieldDef> defs;
    int keyField = -1; // the AutoInc column: the row's key on disk
    packedrows::RowStore store;
    std::vector<StoredRow> rows; // table order
    // The filter the statement applied while reading: only the rows that
    // pass it were read. A different filter reads the table again.
    std::optional<ResolvedFilter> readCondition;
    std::vector<int> visible;    // indexes into rows, in sort order, filtered
    int pos = -1;                // index into visible; -1 when nothing is visible
    bool atEof = true;
    bool atBof = true;
    std::vector<int> sortFields;
    std::optional<ResolvedFilter> filterCondition;

    // The row being edited or inserted.
    std::vector<QVariant> buffer;
    std::vector<bool> changed;
    bool isModified = false;
    bool inNewRecord = false;
    int posBeforeInsert = -1;
    bool eofBeforeInsert = true;
    bool bofBeforeInsert = true;

    // --- checks and small helpers ----------------------------------------

    bool pending() const { return state == State::Edit || state == State::Insert; }

    void requireActive() const
    {
        if (state == State::Inactive)
            throw DbError(closedMessage);
    }

    void requireWritable() const
    {
        requireActive();
        if (readOnly)
            throw DbError(readOnlyMessage);
    }

    void fire(const Event& event)
    {
        if (event)
            event(q);
    }

    // Field names looked up once per name asked for; windows ask by name
    // for every row they show.
    mutable std::vector<std::pair<QString, int>> fieldLookups;

    int fieldIndex(const QString& name) const
    {
        for (const auto& [asked, index] : fieldLookups) {
            if (asked == name)
                return index;
        }
        int found = -1;
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (defs[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                found = static_cast<int>(i);
                break;
            }
        }
        if (fieldLookups.size() < 64)
            fieldLookups.emplace_back(name, found);
        return found;
    }

    int requireField(const QString& name) const
    {
        const int index = fieldIndex(name);
        if (index < 0)
            throw DbError(QStringLiteral("Field '%1' not found").arg(name));
        return index;
    }

    QVariant valueAt(int index) const
    {
        if (index < 0 || index >= static_cast<int>(defs.size()))
            return {};
        if (pending())
            return index < static_cast<int>(buffer.size()) ? buffer[static_cast<std::size_t>(index)] : QVariant();
        if (state == State::Browse && pos >= 0)
            return cellOf(visible[static_cast<std::size_t>(pos)], index).toVariant();
        return {};
    }

    packedrows::Cell cellOf(int rowIndex, int field) const
    {
        return packedrows::cellAt(rowAt(rowIndex).values, field);
    }
    QVariant valueOf(int rowIndex, int field) const { return cellOf(rowIndex, field).toVariant(); }

    const StoredRow& rowAt(int index) const { return rows[static_cast<std::size_t>(index)]; }
    int visibleCount() const { return static_cast<int>(visible.size()); }

    // --- opening and closing ---------------------------------------------

    void open();
    void loadTable();
    void readTableRows(const std::optional<ResolvedFilter>& condition);
    std::optional<ResolvedFilter> conditionToRead() const;
    void loadQuery();
    void reportRowsRead() const; // OnRowsRead, every 1024 rows
    void release();

    // --- reading ahead (TableCursorPrefetch.cpp) --------------------------

    // What a prefetch reads: the settings open() must have to take it.
    struct ReadSettings
    {
        QString tableName;
        QString filterText;
        QString sortText;
        bool filtered = false;
        QString sortAhead;
    };
    // A read started by prefetch(): the settings it read with, and the
    // cursor that reads on its own thread (null when no string opened).
    struct Prefetch
    {
        ReadSettings settings;
        std::future<std::unique_ptr<TableCursor>> reader;
        std::unique_ptr<TableCursor> read; // once the reader is done
        bool done = false;
    };
    std::unique_ptr<Prefetch> prefetched;
    // On a cursor opened by a prefetch: the file's data version, taken by
    // its connection before the rows were read; the rowids it reads, when
    // the table is read in two parts at once; the connection it opens with,
    // when one is open already.
    bool notesDataVersion = false;
    qint64 dataVersion = -1;
    std::optional<std::pair<qint64, qint64>> rowidRange;
    std::unique_ptr<SqlConnection> givenConnection;
    // Changes whenever another connection writes to the file.
    static qint64 dataVersionOf(SqlConnection& connection);

    // An order made on the prefetch's thread for the sort a window sets
    // once the table is open: that setSort takes it instead of sorting,
    // while no row has changed and the filter is the same.
    struct OrderAhead
    {
        QString sortText;
        std::vector<int> fields;
        std::vector<int> visible;
    };
    std::optional<OrderAhead> orderAhead;
    void makeOrderAhead(const QString& text);

    // The table read with one connection string, on the calling thread and,
    // when it is large, a second one; throws DbError when the string does
    // not open it, null when the file changed during the read.
    static std::unique_ptr<TableCursor> readAhead(const QString& connectionString, const ReadSettings& settings);
    void takeRowsOf(Impl& other);

    // The rows a prefetch read with these settings, when nothing was
    // written to the file since; null otherwise.
    std::unique_ptr<TableCursor> takePrefetched();
    void adopt(Impl& read);
    void dropPrefetched(); // waits for a read still running

    // --- order and filter ------------------------------------------------

    std::vector<int> resolveSort(const QString& text) const;
    std::optional<ResolvedFilter> resolveFilter(bool on, const QString& text) const;
    bool rowLess(int a, int b) const;
    bool passesFilter(int rowIndex) const;
    void rebuildVisible();
    void sortVisible();
    int placeRow(int rowIndex);
    void setSort(const QString& text);
    void changeFilter(bool on, const QString& text);

    // --- moving ----------------------------------------------------------

    void settle();
    void showFirst();
    void moveTo(int newPos);
    void step(int direction);
    int findRow(const std::vector<int>& fields, const std::vector<QVariant>& keys,
                const QString& prefix, bool partial) const;
    bool rowMatches(int rowIndex, const std::vector<int>& fields,
                    const std::vector<QVariant>& keys, const QString& prefix, bool partial,
                    Qt::CaseSensitivity cs) const;
    bool locate(const QString& fieldList, const QVariantList& values, bool partial);

    // --- changing --------------------------------------------------------

    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    void setField(int index, const QVariant& value);
    void dropPending();
    template <typename Work> void inTransaction(Work work);
    const char* readStoredRow(qint64 rowid);
    QString keyCondition() const;
    void writeNewRow();
    void writeChangedRow();
    void finishPost(int rowIndex, int fallbackPos);
};
