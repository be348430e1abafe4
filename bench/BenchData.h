#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

class QDate;
class SqlConnection;
class SqlStatement;

// The data the benchmarks read: a "Quillery.Mdb" of address books and
// addresses, and of schedules and their entries, written with a fixed seed,
// so that every run reads the same rows.
namespace benchdata {

// The 20 books; the first, "Family", holds one address in ten, the others
// share the rest.
inline constexpr int BookCount = 20;
extern const char* const Books[BookCount];
inline const QString BigBook = QStringLiteral("Family");

// Makes the schema and writes `addresses` addresses into a new file, and
// `scheduleEntries` quarter-hour entries in ScheduleCount schedules.
void writeAddressFile(const QString& path, int addresses, int scheduleEntries = 0);

// The schedules; the first, "Work", holds half the entries, the others share
// the rest.
inline constexpr int ScheduleCount = 4;
extern const char* const Schedules[ScheduleCount];

// Writes planner entries into ScheduleDetail, the statement made once: an
// entry from slot `begin` to slot `end` of `day`, in the planner's colours.
class ScheduleEntryWriter
{
public:
    explicit ScheduleEntryWriter(SqlConnection& connection);
    ~ScheduleEntryWriter();
    void write(const QString& schedule, const QDate& day, int begin, int end, double when, const QString& event);

private:
    std::unique_ptr<SqlStatement> insert_;
};

// Copies a plaintext file (write-ahead log brought in first) and encrypts the
// copy with `password`, as the password dialog does.
void writeEncryptedCopy(const QString& plainPath, const QString& copyPath, const QString& password);

// The sum of the bytes of every value of `table` (text as its UTF-8 bytes,
// numbers 8 bytes, null nothing): what any in-memory copy has to hold.
std::uint64_t valueBytes(const QString& path, const QString& password, const QString& table);

// Every row `select` gives, each value as a QVariant: the plain Qt copy of
// the rows that the cursors are compared with.
std::vector<std::vector<QVariant>> readAllRows(SqlStatement& select);

} // namespace benchdata
