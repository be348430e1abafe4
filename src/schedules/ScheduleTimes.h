#pragma once

#include "app/TGlobals.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The day of a schedule: 96 quarter-hour slots, the texts that name them,
// the date key a row is filed under and the colours an entry is drawn in.
namespace ScheduleTimes {

constexpr int SlotCount = 96;         // slot k begins k x 15 minutes after midnight
constexpr int FirstActiveSlot = 32;   // 8:00, the working hours drawn lighter
constexpr int EndOfActiveSlots = 80;  // 20:00, the first slot after them

// "12:00 Am", "12:15 Am", ... "11:45 Pm": the stored form of a time.
QString label12(int slot);
// "0:00", "0:15", ... "23:45".
QString label24(int slot);
// The 96 labels of each kind, by slot.
const QStringList& TimeLabels12();
const QStringList& TimeLabels24();
// The slot whose label equals `text` exactly (letter case included); -1
// when none does.
int slotOfLabel12(const QString& text);
int slotOfLabel24(const QString& text);

// An entry ends at the slot after its last one, so one that runs to
// midnight ends at slot 96, which has no label of its own. It is stored as
// "12:00 Am", the midnight that closes the day: an end can never lie at or
// before the day's first slot, so that label reads back as 96.
QString endLabel12(int endSlot);
// The end slot a stored end label gives for an entry beginning at
// `beginSlot`: one slot long when the label is unknown or lies before the
// beginning, 96 for the closing midnight.
int endSlotOfLabel12(const QString& text, int beginSlot);

// "yyyymmdd": the year without leading zeros, month and day two digits.
QString DateKey(const QDate& date);
// month/day/year, from the key's characters 5-6, 7-8 and 1-4; empty for a
// key of two characters or fewer.
QString dateKeyDisplayText(const QString& key);
// The day a key names, read through its display text in month/day/year
// order; invalid when it names none.
QDate dateOfKey(const QString& key);

// Colours are stored as 0x00BBGGRR.
struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
TColor storedColor(const Rgb& rgb);
Rgb rgbOfStored(TColor color); // the top byte is ignored

} // namespace ScheduleTimes
