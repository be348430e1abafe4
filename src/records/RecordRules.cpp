/*
 * Computes the fill bar's rounded percentage exactly, and checks that a picture path names an
 * existing file.
 */
#include "RecordRules.h"

#include "app/FilePaths.h"
#include "app/TGlobals.h"

#include <QDir>
#include <QFileInfo>

namespace RecordRules {

int fillPosition(int recNo, int recordCount)
{
    if (recordCount <= 0 || recNo <= 0)
        return 0;
    // Exact arithmetic: a double would put 12.5 a hair above or below half.
    const long long scaled = static_cast<long long>(recNo) * 100;
    long long whole = scaled / recordCount;
    const long long twiceRest = 2 * (scaled % recordCount);
    // A half rounds to the even neighbour: row 3 of 8 gives 37 rest 4, twiceRest 8 equals 8, and
    // odd 37 becomes 38.
    if (twiceRest > recordCount || (twiceRest == recordCount && whole % 2 != 0))
        ++whole;
    // A record number above the count is capped at 100.
    return static_cast<int>(std::min(whole, 100LL));
}

QString existingPictureFile(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString resolved = QDir::isAbsolutePath(trimmed)
        ? resolveFileName(QStringLiteral("/"), trimmed.mid(1))
        : resolveFileName(Globals().AppDir, trimmed);
    const QFileInfo info(resolved);
    // A folder of that name gives empty.
    return info.exists() && info.isFile() ? resolved : QString();
}

} // namespace RecordRules
