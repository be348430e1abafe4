/*
 * Uses libzip to pack local files into a flat archive and to unpack a received archive into a
 * folder. make checks every input before creating anything, builds the archive under a ".part"
 * name, and renames it over the target only after zip_close succeeds. extract first reads every
 * entry's metadata and refuses the whole archive on a bad name, a link, or too many entries or
 * bytes. It then streams the entries into a temporary folder beside the target while recounting
 * bytes, and moves them in once all are written. Closer discards an archive still open on any
 * early return.
 */
#include "ZipArchive.h"

#include "ZipNaming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

namespace ZipArchive {

namespace {

// Codes from zip_open have no archive to read them from, so a temporary zip_error_t is built for
// the text and must be finalised afterwards.
QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveErrorText(zip_t* archive)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(archive)));
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A name a stranger's archive may use: relative, no "..", nothing hidden in
// control characters.
QString refusalFor(const QString& name)
{
    // Returns an empty string when the name is acceptable, otherwise the reason shown in the
    // refusal message.
    if (name.isEmpty())
        return QStringLiteral("an entry without a name");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("an entry name with control characters");
    // A leading slash or backslash, or a drive letter such as "C:" in the first two characters,
    // counts as absolute.
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return QStringLiteral("an absolute entry name");
    // Backslashes become slashes before splitting, so "a\..\b" is caught as well as "a/../b".
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part == QStringLiteral(".."))
            return QStringLiteral("an entry name that leaves its folder");
    return {};
}

bool isLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Only entries made on Unix carry a file mode, in the upper 16 bits of the external
    // attributes. Entries from other systems, or whose attributes cannot be read, count as not
    // links.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return false;
    const mode_t mode = attributes >> 16;
    return S_ISLNK(mode);
}

QString uniqueName(const QString& name, QSet<QString>* taken)
{
    QString candidate = name;
    // Stem and extension come from the original name, not the last candidate, so suffixes never
    // pile up. If "report.pdf" is taken, the loop tries "report (2).pdf", then "report (3).pdf".
    // Because of dot > 0, ".profile" becomes ".profile (2)".
    for (int n = 2; taken->contains(candidate); ++n) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString ext = dot > 0 ? name.mid(dot) : QString();
        candidate = stem + QStringLiteral(" (%1)").arg(n) + ext;
    }
    taken->insert(candidate);
    return candidate;
}

struct Closer
{
    zip_t* archive;
    // zip_discard frees the archive without writing it. After a successful zip_close the archive
    // is already freed, so the pointer must be cleared first.
    ~Closer()
    {
        if (archive)
            zip_discard(archive);
    }
};

} // namespace

bool make(const QString& archivePath, const QStringList& files, QString* error, int level)
{
    const QString target = QFileInfo(archivePath).absoluteFilePath();
    QSet<QString> names;
    // Every file is checked before the archive is opened. "/a/x.txt" and "/b/x.txt" fail together
    // because both would be stored as "x.txt".
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (info.absoluteFilePath() == target)
            return fail(error, QStringLiteral("The zip file %1 cannot be one of the attachments.").arg(archivePath));
        if (!info.isFile() || !info.isReadable())
            return fail(error, QStringLiteral("The attachment %1 cannot be read.").arg(file));
        const QString bare = info.fileName();
        if (names.contains(bare))
            return fail(error, QStringLiteral("Two attachments are named %1; a zip file holds each name once.").arg(bare));
        names.insert(bare);
    }

    const QString partial = target + QStringLiteral(".part");
    // A ".part" file left by an earlier failed run is removed first.
    QFile::remove(partial);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return fail(error, QStringLiteral("The zip file %1 cannot be made: %2").arg(archivePath, zipErrorText(code)));
    Closer closer{archive};
    for (const QString& file : files) {
        // libzip reads the file only when the archive is closed.
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return fail(error, QStringLiteral("The attachment %1 cannot be read: %2").arg(file, archiveErrorText(archive)));
        const QByteArray bare = QFileInfo(file).fileName().toUtf8();
        const zip_int64_t index = zip_file_add(archive, bare.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The source is freed here only because zip_file_add failed. On success the archive
            // owns it.
            zip_source_free(source);
            return fail(error, QStringLiteral("The attachment %1 cannot be packed: %2").arg(file, archiveErrorText(archive)));
        }
        // The level is applied per entry. Its return value is not checked.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(level));
    }
    // zip_close reads the added files and writes the archive. On failure the archive stays open,
    // so its error text is read before Closer discards it.
    if (zip_close(archive) != 0) {
        const QString why = archiveErrorText(archive);
        QFile::remove(partial);
        return fail(error, QStringLiteral("The zip file %1 cannot be written: %2").arg(archivePath, why));
    }
    closer.archive = nullptr;
    // QFile::rename does not overwrite an existing file, so the older archive is removed just
    // before the rename.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("The zip file %1 cannot be written.").arg(archivePath));
    }
    return true;
}

bool extract(const QString& archivePath, const QString& folder, QStringList* names, QString* error,
             const Limits& limits)
{
    // names is cleared first and filled only in the final move loop.
    names->clear();
    int code = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks of the archive's directory when
    // opening it.
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return fail(error, QStringLiteral("The zip file %1 cannot be read: %2").arg(archivePath, zipErrorText(code)));
    Closer closer{archive};
    const QString refused = QStringLiteral("The zip file %1 was not unpacked: it holds %2 (%3).");

    // Look at every entry before writing anything.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > limits.maxEntries)
        return fail(error, QStringLiteral("The zip file %1 was not unpacked: it holds %2 entries, more than %3.")
                               .arg(archivePath).arg(count).arg(limits.maxEntries));
    struct Entry
    {
        zip_uint64_t index;
        zip_uint64_t size;
        QString name;
    };
    QList<Entry> entries;
    QSet<QString> taken;
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // Every entry needs a valid name and size. A name not marked as UTF-8 has its encoding
        // guessed by libzip.
        if (zip_stat_index(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            return fail(error, QStringLiteral("The zip file %1 cannot be read: %2").arg(archivePath, archiveErrorText(archive)));
        const QString raw = QString::fromUtf8(stat.name);
        if (const QString why = refusalFor(raw); !why.isEmpty())
            return fail(error, refused.arg(archivePath, why, raw));
        if (isLink(archive, zip_uint64_t(i)))
            return fail(error, refused.arg(archivePath, QStringLiteral("a link"), raw));
        // Folder entries are skipped only after the name and link checks, so a folder entry
        // holding ".." still refuses the archive.
        if (raw.endsWith(QLatin1Char('/')) || raw.endsWith(QLatin1Char('\\')))
            continue; // a folder entry; its files come under their bare names
        const QString bare = ZipNaming::bareName(raw);
        if (bare == QStringLiteral("."))
            return fail(error, refused.arg(archivePath, QStringLiteral("an entry without a file name"), raw));
        total += std::int64_t(stat.size);
        // The single size is checked as well as the sum. A declared size above the signed 64-bit
        // range makes total negative when added, but the first comparison still refuses it.
        if (stat.size > zip_uint64_t(limits.maxTotalBytes) || total > limits.maxTotalBytes)
            return fail(error, QStringLiteral("The zip file %1 was not unpacked: its files would take more than %2 bytes.")
                                   .arg(archivePath).arg(limits.maxTotalBytes));
        // Names are made unique in archive order: a second "a.txt" from another folder becomes "a
        // (2).txt".
        entries.append({zip_uint64_t(i), stat.size, uniqueName(bare, &taken)});
    }

    // Unpack beside the folder, then move the files in.
    const QString target = QFileInfo(folder).absoluteFilePath();
    // The staging folder is made in the target's parent, so the final renames stay on one file
    // system. QTemporaryDir deletes itself and any unmoved files when it goes out of scope,
    // including on every failure return.
    const QString parent = QFileInfo(target).path();
    if (!QDir().mkpath(parent))
        return fail(error, QStringLiteral("The folder %1 cannot be made.").arg(parent));
    QTemporaryDir staging(parent + QStringLiteral("/.unpack-XXXXXX"));
    if (!staging.isValid())
        return fail(error, QStringLiteral("The folder %1 cannot be written: %2").arg(parent, staging.errorString()));
    // One 64 KiB buffer is reused for every entry.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    std::int64_t written = 0;
    for (const Entry& entry : entries) {
        zip_file_t* in = zip_fopen_index(archive, entry.index, 0);
        if (!in)
            return fail(error, QStringLiteral("The zip file %1 cannot be read at %2: %3")
                                   .arg(archivePath, entry.name, archiveErrorText(archive)));
        QFile out(staging.filePath(entry.name));
        // NewOnly refuses an existing file. Names are unique and the staging folder is fresh, so
        // the open cannot land on another entry's file.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            zip_fclose(in);
            return fail(error, QStringLiteral("The file %1 cannot be written: %2").arg(out.fileName(), out.errorString()));
        }
        zip_uint64_t entryBytes = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()));
            if (got < 0) {
                const QString why = QString::fromUtf8(zip_error_strerror(zip_file_get_error(in)));
                zip_fclose(in);
                return fail(error, QStringLiteral("The zip file %1 is damaged at %2: %3").arg(archivePath, entry.name, why));
            }
            if (got == 0)
                break;
            entryBytes += zip_uint64_t(got);
            written += got;
            // An entry that unpacks to more than it declared is a lie.
            if (entryBytes > entry.size || written > limits.maxTotalBytes) {
                zip_fclose(in);
                return fail(error, QStringLiteral("The zip file %1 was not unpacked: %2 unpacks to more than it declares.")
                                       .arg(archivePath, entry.name));
            }
            if (out.write(buffer.constData(), got) != got) {
                zip_fclose(in);
                return fail(error, QStringLiteral("The file %1 cannot be written: %2").arg(out.fileName(), out.errorString()));
            }
        }
        zip_fclose(in);
        // Closing flushes buffered data, so write errors can only be trusted after this check.
        out.close();
        if (out.error() != QFileDevice::NoError)
            return fail(error, QStringLiteral("The file %1 cannot be written: %2").arg(out.fileName(), out.errorString()));
        // Every unpacked file becomes owner read-write and read-only for others, which drops any
        // execute bit.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    // The target folder is made only after every file has been unpacked.
    if (!QDir().mkpath(target))
        return fail(error, QStringLiteral("The folder %1 cannot be made.").arg(target));
    for (const Entry& entry : entries) {
        const QString destination = target + QLatin1Char('/') + entry.name;
        // Our own folder: a file of the same name from an earlier unpacking
        // is replaced (rename replaces a link itself, never what it points at).
        if (::rename(QFile::encodeName(staging.filePath(entry.name)).constData(),
                     QFile::encodeName(destination).constData()) != 0)
            return fail(error, QStringLiteral("The file %1 cannot be written.").arg(destination));
        // Each name is recorded as soon as its file is moved.
        names->append(entry.name);
    }
    return true;
}

} // namespace ZipArchive
