#pragma once

#include <QString>

// Rules of the record windows that need no window.
namespace RecordRules {

// The fill bar's position for the current row: the record number divided by
// the record count, times 100, rounded to the nearest whole number with an
// exact half going to the even neighbour (row 1 of 8 gives 12, row 3 of 8
// gives 38). An empty table, or a new row that is not in the table yet
// (record number 0), gives 0.
int fillPosition(int recNo, int recordCount);

// The file a picture path names, found as the program finds every file
// (letter case ignored when no exact match exists); a relative path is taken
// from the program's folder. Empty when the trimmed text is empty or no such
// file exists.
QString existingPictureFile(const QString& path);

} // namespace RecordRules
