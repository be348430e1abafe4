/*
 * Builds the 12-hour and 24-hour labels of the 96 quarter-hour slots once, on first use, and maps
 * labels back to slots by exact lookup in those lists. End slots get their own mapping because
 * slot 96 has no label. Date keys are turned into month/day/year text and parsed back from that
 * text. Colours are packed into and out of the stored 0x00BBGGRR form.
 */
#include "ScheduleTimes.h"

namespace ScheduleTimes {

namespace {

QStringList makeLabels(QString (*label)(int))
{
    QStringList labels;
    labels.reserve(SlotCount);
    for (int slot = 0; slot < SlotCount; ++slot)
        labels << label(slot);
    return labels;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString label12(int slot)
{
    // Example: slot 53 gives hour 13 and minute 15, and 13 % 12 = 1, so the label is "1:15 Pm".
    // Slots 0 and 48 both show 12, as "12:00 Am" and "12:00 Pm".
    const int hour = slot / 4;
    const int minutes = (slot % 4) * 15;
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(shown) + QLatin1Char(':') + twoDigits(minutes)
           + (hour < 12 ? QStringLiteral(" Am") : QStringLiteral(" Pm"));
}

QString label24(int slot)
{
    return QString::number(slot / 4) + QLatin1Char(':') + twoDigits((slot % 4) * 15);
}

const QStringList& TimeLabels12()
{
    static const QStringList labels = makeLabels(&label12);
    return labels;
}

const QStringList& TimeLabels24()
{
    static const QStringList labels = makeLabels(&label24);
    return labels;
}

int slotOfLabel12(const QString& text)
{
    return TimeLabels12().indexOf(text);
}

int slotOfLabel24(const QString& text)
{
    return TimeLabels24().indexOf(text);
}

QString endLabel12(int endSlot)
{
    // Slot 96 wraps to slot 0 and is written as "12:00 Am".
    return label12(endSlot % SlotCount);
}

int endSlotOfLabel12(const QString& text, int beginSlot)
{
    const int slot = slotOfLabel12(text);
    // The label of slot 0 is read as the closing midnight, 96, since no end can lie at the start
    // of the day.
    if (slot == 0)
        return SlotCount;
    // An unknown label gives -1 and also falls here. Example: begin 40 with "9:00 Am" (slot 36)
    // gives 41, an entry one slot long.
    if (slot <= beginSlot)
        return beginSlot + 1;
    return slot;
}

QString DateKey(const QDate& date)
{
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day());
}

QString dateKeyDisplayText(const QString& key)
{
    if (key.size() <= 2)
        return {};
    // Characters are taken by position, with no check of length beyond two. A short key yields
    // short or empty parts, and dateOfKey rejects those when it parses them.
    return key.mid(4, 2) + QLatin1Char('/') + key.mid(6, 2) + QLatin1Char('/') + key.left(4);
}

QDate dateOfKey(const QString& key)
{
    const QStringList parts = dateKeyDisplayText(key).split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool monthOk = false, dayOk = false, yearOk = false;
    const int month = parts[0].toInt(&monthOk);
    const int day = parts[1].toInt(&dayOk);
    const int year = parts[2].toInt(&yearOk);
    // Any part that is not a number makes the result invalid. Numbers that name no real day also
    // give an invalid QDate.
    if (!monthOk || !dayOk || !yearOk)
        return {};
    return QDate(year, month, day);
}

TColor storedColor(const Rgb& rgb)
{
    // Each channel is masked to one byte before packing, so a value over 255 wraps instead of
    // spilling into the next channel. Example: red 0x12, green 0x34, blue 0x56 give 0x563412.
    return static_cast<TColor>((rgb.blue & 0xFF) << 16 | (rgb.green & 0xFF) << 8 | (rgb.red & 0xFF));
}

Rgb rgbOfStored(TColor color)
{
    return {static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color >> 16 & 0xFF)};
}

} // namespace ScheduleTimes
