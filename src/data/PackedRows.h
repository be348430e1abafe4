#pragma once

#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

// The rows a cursor holds, packed: each value takes a one-byte tag and then
// only its own bytes (text as UTF-8 behind its length, numbers as 8 bytes,
// null, 0 and 1 as the tag alone), and the rows of a cursor share a few large
// blocks. A table of many rows then costs little more than its values, opens
// without an allocation per value and closes by freeing a handful of blocks.
namespace packedrows {

enum class Tag : unsigned char { Null, Integer, Float, Text, Zero, One };

// One stored value, read in place.
struct Cell
{
    Tag tag = Tag::Null;
    qint64 integer = 0;  // Integer, Zero, One
    double real = 0;     // Float
    std::string_view text; // Text: UTF-8

    bool isNull() const { return tag == Tag::Null; }
    bool isNumber() const { return tag == Tag::Integer || tag == Tag::Float || tag == Tag::Zero || tag == Tag::One; }
    bool isWhole() const { return tag == Tag::Integer || tag == Tag::Zero || tag == Tag::One; }
    // null, qlonglong, double or QString, as the cursor hands values out.
    QVariant toVariant() const;
};

// The value at `index` of a packed row.
Cell cellAt(const char* row, int index);
// Every value of a packed row of `count` values.
std::vector<QVariant> unpack(const char* row, int count);

// Packs one row at a time, then keeps it in the store.
class RowStore
{
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    RowStore(RowStore&&) = default;
    RowStore& operator=(RowStore&&) = default;

    // Column `column` of the statement's current row (null, integer, float;
    // anything else is read as text).
    void addColumn(sqlite3_stmt* statement, int column);
    void addValue(const QVariant& value);
    // Ends the row being packed and returns where it is kept; the address
    // stays valid until the store is cleared.
    const char* finishRow();
    // A row packed from values, in one call.
    const char* addRow(const std::vector<QVariant>& values);

    void clear();
    // Takes over the rows another store holds; they stay where they are.
    void absorb(RowStore&& other);
    // Bytes held in blocks (for measuring).
    std::size_t capacityBytes() const { return heldBytes_; }

private:
    void addText(const char* utf8, std::size_t bytes);
    void addNumber(Tag tag, const void* eightBytes);
    void addTag(Tag tag) { room(1); *out_++ = static_cast<char>(tag); }
    // Makes room for `bytes` more of the row being packed, moving the row
    // to a new block when the current one is full.
    void room(std::size_t bytes)
    {
        if (static_cast<std::size_t>(end_ - out_) < bytes)
            newBlock(bytes);
    }
    void newBlock(std::size_t bytes);

    static constexpr std::size_t blockBytes_ = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t heldBytes_ = 0;
    char* rowStart_ = nullptr; // the row being packed
    char* out_ = nullptr;      // where its next byte goes
    char* end_ = nullptr;      // the end of the current block
};

} // namespace packedrows
