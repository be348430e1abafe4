#pragma once

#include <QString>
#include <QStringList>

// The grid of mailing labels on a sheet, kept in "LablSet.Ini" in the data
// folder as four lines: columns, rows, spaces right, spaces down (a space is
// 0.1 inch).
struct LabelLayout
{
    int LabelColumns = 3;
    int LabelRows = 16;
    int LabelShiftRight = 2;
    int LabelShiftDown = 2;

    // Inches: the width of a column, the height of a row (rows share 10.75
    // inches) and the top of the first row.
    double columnWidth() const;
    double rowHeight() const;
    double top() const;
};

namespace LabelSetup {

QString fileName();   // "LablSet.Ini"
QString filePath(const QString& appDir);

// The file's lines as the setup window shows them: up to four; a line
// missing at the end is empty. False when the file cannot be opened.
bool readTexts(const QString& appDir, QStringList* texts);

// The layout for printing: values read in order until the first that is
// missing or not a whole number; the rest keep what `layout` holds. Values
// outside the setup window's ranges (a hand-edited file) are brought into
// them, so printing always has one to three columns and at least one row.
LabelLayout readLayout(const QString& appDir, LabelLayout layout = {});

// Checks the setup window's four texts in order. On the first failure gives
// its index (0..3) and message and returns false.
bool check(const QStringList& texts, int* failed, QString* message);

// Writes the four texts, one per CR LF line. False when the file cannot be
// written.
bool save(const QString& appDir, const QStringList& texts);

} // namespace LabelSetup
