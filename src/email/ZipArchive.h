#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Packing attachments into one zip archive and unpacking received archives,
// through libzip.
namespace ZipArchive {

// Packs `files` under their bare names (no folders inside) into `archivePath`
// at deflate `level` (1-9). The archive is built under a temporary name and
// replaces an older file of that name only once it is complete, so a failure
// leaves the older archive as it was. Fails with a message when a file cannot
// be read, two files share a bare name, or the archive would be one of the
// files itself.
bool make(const QString& archivePath, const QStringList& files, QString* error, int level = 6);

// What an archive from outside may hold before it is refused.
struct Limits
{
    int maxEntries = 1000;
    std::int64_t maxTotalBytes = std::int64_t(1) << 30; // unpacked, all entries together
};

// Unpacks every file of `archivePath` into `folder` (made when missing) under
// its bare file name, and returns those names in archive order. The archive
// is refused as a whole, before anything is written, when an entry is a link,
// has an absolute name, a ".." part or a name that is empty or holds control
// characters, when it holds more entries or more unpacked bytes than `limits`
// allow (also when the sizes it declares are lies), or when it cannot be read.
// Files are unpacked into a temporary folder beside `folder` and moved in only
// when all of them came out whole: a failure leaves `folder` as it was.
// Folder entries are skipped; files of the same bare name get " (2)", " (3)"...
bool extract(const QString& archivePath, const QString& folder, QStringList* names, QString* error,
             const Limits& limits = Limits());

} // namespace ZipArchive
