#pragma once

#include <QString>

// The program's files keep the names they were given ("Options.INI",
// "Colors.Ini", "Help/Index.Htm"), but a Linux folder tells letter case
// apart. Every file the program opens goes through this helper, so a file
// copied in as "options.ini" is still found.
//
// Returns the path of the entry in `folder` whose name equals `name` ignoring
// letter case; an entry spelt exactly as asked wins over one that differs only
// in case, and among several case variants the first in code-point order wins,
// so the choice never depends on the order the folder lists its entries. A
// `name` with "/" separators is resolved one part at a time. A part that has no
// match stays as written, so a file that does not exist yet gets
// `folder + "/" + name` and can be created there. An empty `folder` is the
// current folder.
QString resolveFileName(const QString& folder, const QString& name);
