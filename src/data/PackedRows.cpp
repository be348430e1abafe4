/*
 * Reads and writes the packed row format. RowStore appends each value as a tag byte plus its
 * payload to the current block, and finishRow hands out the row's start address, which cellAt and
 * unpack later walk value by value. A row's bytes must stay contiguous, so a row that outgrows its
 * block is copied whole into a new one. Older blocks are kept, so rows already handed out never
 * move.
 */
#include "PackedRows.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sqlite3.h>

namespace packedrows {

namespace {

// Decodes the length written by addText: seven bits per byte, lowest group first, with the high
// bit set on every byte but the last. For 300 the bytes are 0xAC, 0x02: 0x2C gives 44, then 0x02
// shifted by 7 adds 256.
const char* skipLength(const char* at, std::size_t& length)
{
    length = 0;
    int shift = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return at;
        shift += 7;
    }
}

// Where the value after the one starting at `at` starts.
const char* skipValue(const char* at)
{
    // Null, Zero and One carry no payload, so the default case steps past the tag alone.
    switch (static_cast<Tag>(*at++)) {
    case Tag::Integer:
    case Tag::Float:
        return at + 8;
    case Tag::Text: {
        std::size_t length = 0;
        at = skipLength(at, length);
        return at + length;
    }
    default:
        return at;
    }
}

Cell readValue(const char* at)
{
    Cell cell;
    cell.tag = static_cast<Tag>(*at++);
    switch (cell.tag) {
    case Tag::Integer:
        // Payloads follow a one-byte tag and are not aligned, so they are copied out with memcpy
        // rather than read through a typed pointer.
        std::memcpy(&cell.integer, at, 8);
        break;
    case Tag::Float:
        std::memcpy(&cell.real, at, 8);
        break;
    case Tag::Zero:
        cell.integer = 0;
        break;
    case Tag::One:
        cell.integer = 1;
        break;
    case Tag::Text: {
        std::size_t length = 0;
        at = skipLength(at, length);
        // The view points into the store's block, so it stays valid only while the store keeps
        // that block.
        cell.text = std::string_view(at, length);
        break;
    }
    case Tag::Null:
        break;
    }
    return cell;
}

} // namespace

QVariant Cell::toVariant() const
{
    switch (tag) {
    case Tag::Null:
        return {};
    case Tag::Integer:
    case Tag::Zero:
    case Tag::One:
        // Zero and One keep their number in the integer field, so a bool packed by addValue comes
        // back as qlonglong 0 or 1.
        return QVariant::fromValue<qlonglong>(integer);
    case Tag::Float:
        return real;
    case Tag::Text:
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return {};
}

Cell cellAt(const char* row, int index)
{
    // finishRow returns null for a row with no values packed before any block existed; such a row
    // reads as null at every index, and unpack gives null values for it too.
    if (!row)
        return {};
    const char* at = row;
    // Each call walks from the row's start, so reaching index n skips n values.
    for (int i = 0; i < index; ++i)
        at = skipValue(at);
    return readValue(at);
}

std::vector<QVariant> unpack(const char* row, int count)
{
    std::vector<QVariant> values;
    values.reserve(static_cast<std::size_t>(count));
    const char* at = row;
    for (int i = 0; i < count; ++i) {
        values.push_back(at ? readValue(at).toVariant() : QVariant());
        if (at)
            at = skipValue(at);
    }
    return values;
}

void RowStore::newBlock(std::size_t bytes)
{
    // A row longer than a block gets a block of its own size.
    const std::size_t have = static_cast<std::size_t>(out_ - rowStart_);
    // Doubling the bytes needed leaves room for the rest of the row. For a row with 100 bytes
    // already packed that needs 9 more, the size is max(262144, 218), an ordinary 256 KiB block.
    const std::size_t size = std::max(blockBytes_, 2 * (have + bytes));
    auto block = std::make_unique_for_overwrite<char[]>(size); // filled as rows are packed
    // The unfinished row moves to the new block so it stays in one piece; no returned pointer
    // reaches the copy left behind in the old block.
    if (have)
        std::memcpy(block.get(), rowStart_, have);
    rowStart_ = block.get();
    out_ = rowStart_ + have;
    end_ = rowStart_ + size;
    heldBytes_ += size;
    blocks_.push_back(std::move(block));
}

void RowStore::addNumber(Tag tag, const void* eightBytes)
{
    room(9);
    *out_++ = static_cast<char>(tag);
    std::memcpy(out_, eightBytes, 8);
    out_ += 8;
}

void RowStore::addText(const char* utf8, std::size_t bytes)
{
    // A 64-bit length takes at most 10 base-128 bytes (64 bits in groups of 7), so 1 + 10 + bytes
    // covers tag, length and text.
    room(1 + 10 + bytes);
    *out_++ = static_cast<char>(Tag::Text);
    std::size_t length = bytes;
    do {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        *out_++ = static_cast<char>(length ? (low | 0x80) : low);
    } while (length);
    if (bytes)
        std::memcpy(out_, utf8, bytes);
    out_ += bytes;
}

void RowStore::addColumn(sqlite3_stmt* statement, int column)
{
    // Each sqlite3_column_* call looks the column up again and enters the
    // connection's (empty) lock; the value, taken once, answers the same
    // questions directly. The program reads a statement on the thread that
    // steps it, which is all that value's use asks for.
    sqlite3_value* value = sqlite3_column_value(statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        addTag(Tag::Null);
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 whole = sqlite3_value_int64(value);
        // 0 and 1 cost one byte, the tag alone, instead of nine.
        if (whole == 0 || whole == 1) {
            addTag(whole ? Tag::One : Tag::Zero);
            return;
        }
        const qint64 stored = whole;
        addNumber(Tag::Integer, &stored);
        return;
    }
    case SQLITE_FLOAT: {
        const double real = sqlite3_value_double(value);
        addNumber(Tag::Float, &real);
        return;
    }
    default: {
        // The text first, then its length, as the engine asks.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        addText(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
    }
}

void RowStore::addValue(const QVariant& value)
{
    if (value.isNull()) {
        addTag(Tag::Null);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qint64 whole = value.toLongLong();
        if (whole == 0 || whole == 1)
            addTag(whole ? Tag::One : Tag::Zero);
        else
            addNumber(Tag::Integer, &whole);
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double real = value.toDouble();
        addNumber(Tag::Float, &real);
        return;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        addText(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    }
}

const char* RowStore::finishRow()
{
    const char* row = rowStart_;
    // The next row starts where this one ended, in the same block unless room later moves it.
    rowStart_ = out_;
    return row;
}

const char* RowStore::addRow(const std::vector<QVariant>& values)
{
    for (const QVariant& value : values)
        addValue(value);
    return finishRow();
}

void RowStore::absorb(RowStore&& other)
{
    // The block rows are packed into is known by its pointers, not by its
    // place in the list: it stays the one to pack into.
    blocks_.insert(blocks_.end(), std::make_move_iterator(other.blocks_.begin()),
                   std::make_move_iterator(other.blocks_.end()));
    heldBytes_ += other.heldBytes_;
    other.blocks_.clear();
    // Resetting other's pointers keeps it from writing into a block this store now owns; its next
    // value starts a fresh block, since null pointers leave zero room.
    other.clear();
}

void RowStore::clear()
{
    blocks_.clear();
    heldBytes_ = 0;
    rowStart_ = out_ = end_ = nullptr;
}

} // namespace packedrows
