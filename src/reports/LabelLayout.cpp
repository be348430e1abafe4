/*
 * Works out label geometry in inches from a LabelLayout, and reads, checks and writes the
 * four-line settings file. readLayout parses the lines from readTexts with wholeNumber, then
 * clamps each value. check tests the setup window's texts against the ranges table, whose bounds
 * match those clamps. save writes through QSaveFile.
 */
#include "LabelLayout.h"

#include "PageFrame.h"
#include "app/FilePaths.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

double LabelLayout::columnWidth() const
{
    switch (LabelColumns) {
    case 1: return 5.75;
    case 2: return 3.75;
    default: return 2.75;
    }
}

double LabelLayout::rowHeight() const
{
    // The sheet height less 0.05 inch is shared by the rows: 16 rows give 10.75 / 16, about 0.672
    // inch each.
    return (PageFrame::PageHeight - 0.05) / LabelRows;
}

double LabelLayout::top() const
{
    // Each space down moves the first row 0.1 inch: a shift of 2 puts it at 0.3 inch.
    return 0.1 + 0.1 * LabelShiftDown;
}

namespace LabelSetup {

namespace {

struct Range
{
    int low;
    int high;
    const char* message;
};

// The entries follow the order of the texts and of the fields: columns, rows, spaces right, spaces
// down.
const Range ranges[4] = {
    {1, 3, "Number of Columns must be between 1 and 3. "},
    {1, 40, "Number of Rows must be between 1 and 40. "},
    {0, 40, "Number of Horizontal Spaces must be between 0 and 40. "},
    {0, 40, "Number of Vertical Spaces must be between 0 and 40. "},
};

bool wholeNumber(const QString& text, int* value)
{
    // Surrounding spaces are allowed: " 12 " gives 12, while "" or "3x" gives false.
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

QString fileName()
{
    return QStringLiteral("LablSet.Ini");
}

QString filePath(const QString& appDir)
{
    return resolveFileName(appDir, fileName());
}

bool readTexts(const QString& appDir, QStringList* texts)
{
    QFile file(filePath(appDir));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    texts->clear();
    // Exactly four entries are always produced, so readLayout can index texts[0..3] without
    // checking.
    for (int i = 0; i < 4; ++i)
        *texts << (in.atEnd() ? QString() : in.readLine());
    return true;
}

LabelLayout readLayout(const QString& appDir, LabelLayout layout)
{
    QStringList texts;
    if (readTexts(appDir, &texts)) {
        int* fields[4] = {&layout.LabelColumns, &layout.LabelRows, &layout.LabelShiftRight, &layout.LabelShiftDown};
        for (int i = 0; i < 4; ++i) {
            int value = 0;
            // Reading stops at the first bad value. With lines "2", "abc", "5", only the column
            // count becomes 2; rows and both shifts keep what the caller's layout held.
            if (!wholeNumber(texts[i], &value))
                break;
            *fields[i] = value;
        }
    }
    // The clamps also run when the file could not be read, so values passed in by the caller are
    // brought into range too.
    layout.LabelColumns = std::clamp(layout.LabelColumns, 1, 3);
    layout.LabelRows = std::clamp(layout.LabelRows, 1, 40);
    layout.LabelShiftRight = std::clamp(layout.LabelShiftRight, 0, 40);
    layout.LabelShiftDown = std::clamp(layout.LabelShiftDown, 0, 40);
    return layout;
}

bool check(const QStringList& texts, int* failed, QString* message)
{
    for (int i = 0; i < 4; ++i) {
        const QString text = texts.value(i);
        int value = 0;
        if (!wholeNumber(text, &value)) {
            *failed = i;
            *message = QStringLiteral("'%1' is not a valid whole number.").arg(text);
            return false;
        }
        if (value < ranges[i].low || value > ranges[i].high) {
            *failed = i;
            *message = QLatin1String(ranges[i].message);
            return false;
        }
    }
    return true;
}

bool save(const QString& appDir, const QStringList& texts)
{
    QSaveFile file(filePath(appDir));
    // QSaveFile writes to a temporary file, and the settings file is replaced only by commit.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < 4; ++i)
        file.write((texts.value(i) + QStringLiteral("\r\n")).toUtf8());
    // A failed write makes commit return false and leaves the old file as it was.
    return file.commit();
}

} // namespace LabelSetup
