/*
 * Exercises ZipArchive::make and ZipArchive::extract against real files in a temporary data
 * folder. Packing tests write source files, pack them, then unpack to check the names and bytes
 * that come back. Unpacking tests build archives directly through libzip with writeRawZip, so
 * entry names, link attributes and sizes are exactly what a sender chose. Each failing case checks
 * three things together: the call returns false, the error text names the cause or the archive,
 * and nothing new appears on disk, neither in the target folder nor beside or above it. Rows that
 * test the size and count limits lower ZipArchive::Limits so the archives stay small to build.
 */
#include "email/ZipArchive.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <zip.h>

// Packing attachments and unpacking archives from strangers.
class TestZipArchive : public QObject
{
    Q_OBJECT

private slots:
    void packsUnderBareNames();
    void replacesOlderArchive();
    void packFailuresKeepOlderArchive_data();
    void packFailuresKeepOlderArchive();
    void unpacksFiles();
    void hostileArchives_data();
    void hostileArchives();
    void damagedArchives_data();
    void damagedArchives();
    void sameBareNamesKeptApart();

private:
    // Creates any missing parent folders first, since tests write into nested paths such as
    // Pics/a.jpg and out/earlier.txt; a failed open records a test failure through QVERIFY.
    static void writeFile(const QString& path, const QByteArray& bytes);
    // Returns an empty array when the file cannot be opened, so a missing file fails a comparison
    // against any non-empty expectation instead of stopping the test.
    static QByteArray readFile(const QString& path);
    // One entry for writeRawZip: the name goes to libzip byte for byte, and link marks the entry
    // as a Unix symbolic link whose target is its data.
    struct RawEntry
    {
        QByteArray name;
        QByteArray data;
        bool link = false;
    };
    static void writeRawZip(const QString& path, const QList<RawEntry>& entries);
};

void TestZipArchive::writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestZipArchive::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// An archive with entry names exactly as given, as a hostile sender makes it.
void TestZipArchive::writeRawZip(const QString& path, const QList<RawEntry>& entries)
{
    int code = 0;
    // ZIP_TRUNCATE discards any archive already at the path, so each call yields exactly the
    // entries given.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(archive);
    for (const RawEntry& entry : entries) {
        // libzip reads the buffer when the archive is closed, below, while
        // `entries` still holds it.
        zip_source_t* source =
            zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        QVERIFY(source);
        // ZIP_FL_ENC_RAW stores the name bytes unchanged, so names such as '../../x', 'C:/x' or
        // 'a\nb' reach the archive as written.
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_RAW);
        QVERIFY2(index >= 0, zip_strerror(archive));
        // Unix external attributes keep the file type and mode in their upper 16 bits; putting
        // S_IFLNK with mode 0777 there marks the entry as a symbolic link.
        if (entry.link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // The buffers are read and compressed here; a non-zero result means no archive was written.
    QVERIFY(zip_close(archive) == 0);
}

// Sources come from two folders, one with a blank in its name; one has a non-ASCII name and one is
// empty. All must come back under their bare file names, in the order given.
void TestZipArchive::packsUnderBareNames()
{
    TempDataDir dir;
    const QString a = dir.file(QStringLiteral("Pics/a.jpg"));
    const QString b = dir.file(QStringLiteral("My Pics/b c.jpg"));
    const QString c = dir.file(QString::fromUtf8("Pics/Grüße.txt"));
    QByteArray big(300000, '\0');
    // Bytes follow i * 7919 mod 251, so the 300000-byte file is not a run of equal bytes, and any
    // reordering or truncation shows in the comparison.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((static_cast<unsigned>(i) * 7919u) % 251u);
    writeFile(a, big);
    writeFile(b, "second file");
    writeFile(c, "");
    // The archive lies in the same folder as a source and has a capitalised '.Zip' extension;
    // neither may stop packing.
    const QString archive = dir.file(QStringLiteral("Pics/a.Zip"));
    QString error;
    QVERIFY2(ZipArchive::make(archive, {a, b, c}, &error), qPrintable(error));
    // No '<archive>.part' file may remain after a successful make.
    QVERIFY(!QFile::exists(archive + QStringLiteral(".part")));

    QStringList names;
    QVERIFY2(ZipArchive::extract(archive, dir.file(QStringLiteral("out")), &names, &error), qPrintable(error));
    QCOMPARE(names, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b c.jpg"), QString::fromUtf8("Grüße.txt")}));
    QCOMPARE(readFile(dir.file(QStringLiteral("out/a.jpg"))), big);
    QCOMPARE(readFile(dir.file(QStringLiteral("out/b c.jpg"))), QByteArray("second file"));
    QVERIFY(QFile::exists(dir.file(QString::fromUtf8("out/Grüße.txt"))));
    // The sources stay where they were.
    QCOMPARE(readFile(a), big);
}

// A file already at the archive path that is not a zip is overwritten, not read or added to;
// extracting afterwards yields only the new entry.
void TestZipArchive::replacesOlderArchive()
{
    TempDataDir dir;
    const QString a = dir.file(QStringLiteral("a.jpg"));
    writeFile(a, "new");
    const QString archive = dir.file(QStringLiteral("a.Zip"));
    writeFile(archive, "an old archive that is not even a zip file");
    QString error;
    QVERIFY2(ZipArchive::make(archive, {a}, &error), qPrintable(error));
    QStringList names;
    QVERIFY2(ZipArchive::extract(archive, dir.file(QStringLiteral("out")), &names, &error), qPrintable(error));
    QCOMPARE(names, QStringList{QStringLiteral("a.jpg")});
}

// Each row names one way make must fail: a source that does not exist, two sources with the same
// bare name a.jpg, or the archive path itself listed as a source.
void TestZipArchive::packFailuresKeepOlderArchive_data()
{
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("same bare name twice") << "twice";
    QTest::newRow("archive is an attachment") << "itself";
}

void TestZipArchive::packFailuresKeepOlderArchive()
{
    QFETCH(QString, problem);
    TempDataDir dir;
    const QString archive = dir.file(QStringLiteral("a.Zip"));
    writeFile(archive, "older");
    writeFile(dir.file(QStringLiteral("x/a.jpg")), "1");
    writeFile(dir.file(QStringLiteral("y/a.jpg")), "2");
    QStringList files;
    if (problem == QStringLiteral("missing"))
        files = {dir.file(QStringLiteral("x/a.jpg")), dir.file(QStringLiteral("nothing.jpg"))};
    else if (problem == QStringLiteral("twice"))
        files = {dir.file(QStringLiteral("x/a.jpg")), dir.file(QStringLiteral("y/a.jpg"))};
    else
        files = {dir.file(QStringLiteral("x/a.jpg")), archive};
    QString error;
    // On each failure the error text is set and the older archive keeps its exact bytes, 'older'.
    QVERIFY(!ZipArchive::make(archive, files, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(archive), QByteArray("older"));
}

// Folder entries such as 'photos/' are skipped and never created. File entries are flattened to
// their last name part, with backslashes counted as separators, so 'a\\b\\three.txt' becomes
// three.txt.
void TestZipArchive::unpacksFiles()
{
    TempDataDir dir;
    const QString archive = dir.file(QStringLiteral("in.zip"));
    writeRawZip(archive, {{"photos/", ""}, {"photos/one.jpg", "1"}, {"two.txt", "22"}, {"a\\b\\three.txt", "333"}});
    // An earlier file of the same name in the folder is replaced.
    writeFile(dir.file(QStringLiteral("out/two.txt")), "old");
    QStringList names;
    QString error;
    QVERIFY2(ZipArchive::extract(archive, dir.file(QStringLiteral("out")), &names, &error), qPrintable(error));
    QCOMPARE(names, (QStringList{QStringLiteral("one.jpg"), QStringLiteral("two.txt"), QStringLiteral("three.txt")}));
    QCOMPARE(readFile(dir.file(QStringLiteral("out/two.txt"))), QByteArray("22"));
    QCOMPARE(readFile(dir.file(QStringLiteral("out/three.txt"))), QByteArray("333"));
    QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("out/photos"))));
    // Nothing of the unpacking stays behind beside the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("in.zip"), QStringLiteral("out")}));
}

// Each row gives the entry names, whether they are stored as symbolic links, and a phrase the
// error must contain. The zip slip row puts a harmless entry first, so the test also requires that
// nothing, not even ok.txt, is written before the bad entry is rejected.
void TestZipArchive::hostileArchives_data()
{
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("why");
    QTest::newRow("zip slip") << QList<QByteArray>{"ok.txt", "../../x"} << false << "leaves its folder";
    QTest::newRow("dot dot inside") << QList<QByteArray>{"a/../../x"} << false << "leaves its folder";
    QTest::newRow("backslash dot dot") << QList<QByteArray>{"a\\..\\..\\x"} << false << "leaves its folder";
    QTest::newRow("absolute") << QList<QByteArray>{"/tmp/evil"} << false << "absolute";
    QTest::newRow("drive letter") << QList<QByteArray>{"C:/x"} << false << "absolute";
    QTest::newRow("control characters") << QList<QByteArray>{"a\nb"} << false << "control";
    QTest::newRow("symbolic link") << QList<QByteArray>{"link"} << true << "a link";
}

void TestZipArchive::hostileArchives()
{
    QFETCH(QList<QByteArray>, names);
    QFETCH(bool, link);
    QFETCH(QString, why);
    TempDataDir dir;
    const QString archive = dir.file(QStringLiteral("evil.zip"));
    QList<RawEntry> entries;
    for (const QByteArray& name : names)
        entries.append({name, link ? QByteArray("/etc/passwd") : QByteArray("payload"), link});
    writeRawZip(archive, entries);

    // The target sits two levels below the test folder, so escapes of one level ('box/x' from
    // 'a/../../x') and two levels ('x' from '../../x') can both be checked.
    const QString folder = dir.file(QStringLiteral("box/out"));
    QStringList names_;
    QString error;
    QVERIFY(!ZipArchive::extract(archive, folder, &names_, &error));
    QVERIFY2(error.contains(why), qPrintable(error));
    QVERIFY(names_.isEmpty());
    // Nothing was written anywhere: not the folder, not beside it, not above.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("x"))));
    QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("box/x"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/evil")));
}

void TestZipArchive::damagedArchives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a zip file") << "garbage";
    QTest::newRow("cut short") << "truncated";
    QTest::newRow("damaged data") << "flipped";
    QTest::newRow("bomb") << "bomb";
    QTest::newRow("too many entries") << "many";
    QTest::newRow("missing file") << "missing";
}

// Every kind must fail with an error naming the archive path. The output folder must keep
// earlier.txt as its only entry, and no '.unpack' entry may remain in the parent folder.
void TestZipArchive::damagedArchives()
{
    QFETCH(QString, kind);
    TempDataDir dir;
    const QString archive = dir.file(QStringLiteral("bad.zip"));
    // Default limits, except where a row lowers one.
    ZipArchive::Limits limits;
    QByteArray payload(200000, '\0');
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char((i * 31 + i / 7) % 256);
    if (kind == QStringLiteral("garbage")) {
        writeFile(archive, "this is not a zip file at all");
    } else if (kind == QStringLiteral("missing")) {
        // no file
    } else if (kind == QStringLiteral("bomb")) {
        // 64 MB of zeros packs to a few kilobytes.
        writeRawZip(archive, {{"first.txt", "fine"}, {"zeros.bin", QByteArray(64 << 20, '\0')}});
        // A 16 MB total against 64 MB of content: first.txt alone fits, zeros.bin pushes the total
        // over.
        limits.maxTotalBytes = 16 << 20;
    } else if (kind == QStringLiteral("many")) {
        QList<RawEntry> entries;
        for (int i = 0; i < 30; ++i)
            entries.append({QByteArray::number(i) + ".txt", "x"});
        writeRawZip(archive, entries);
        // 30 entries against a limit of 20.
        limits.maxEntries = 20;
    } else {
        writeRawZip(archive, {{"first.txt", "fine"}, {"data.bin", payload}});
        QByteArray bytes = readFile(archive);
        if (kind == QStringLiteral("truncated")) {
            // Halving the file cuts off the central directory, which sits at the end of a zip
            // archive.
            bytes.truncate(bytes.size() / 2);
        } else {
            // Spoil the packed data of the second entry, not the directory.
            const qsizetype second = bytes.indexOf("PK\x03\x04", 4);
            QVERIFY(second > 0 && second + 200 < bytes.size());
            // A local header is 30 bytes, plus the 8-byte name 'data.bin', so bytes 80 to 199
            // after it fall inside the compressed data; each is XOR-ed with 0x5a.
            for (qsizetype i = second + 80; i < second + 200; ++i)
                bytes[i] = char(bytes[i] ^ 0x5a);
        }
        writeFile(archive, bytes);
    }
    const QString folder = dir.file(QStringLiteral("out"));
    // A file placed in the folder beforehand, to check that a failed extraction neither removes it
    // nor adds anything beside it.
    writeFile(folder + QStringLiteral("/earlier.txt"), "kept");
    QStringList names;
    QString error;
    QVERIFY(!ZipArchive::extract(archive, folder, &names, &error, limits));
    QVERIFY(error.contains(archive));
    QVERIFY(names.isEmpty());
    // The folder holds what it held before, nothing half-written.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("earlier.txt")});
    // filter keeps names containing '.unpack'; the list must be empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(QStringLiteral(".unpack")),
             QStringList());
}

// Entries with the same bare name get ' (2)', ' (3)' before the extension, in archive order, so
// none overwrites another; the third entry, x.jpg, holds '3'.
void TestZipArchive::sameBareNamesKeptApart()
{
    TempDataDir dir;
    const QString archive = dir.file(QStringLiteral("in.zip"));
    writeRawZip(archive, {{"a/x.jpg", "1"}, {"b/x.jpg", "2"}, {"x.jpg", "3"}});
    QStringList names;
    QString error;
    QVERIFY2(ZipArchive::extract(archive, dir.file(QStringLiteral("out")), &names, &error), qPrintable(error));
    QCOMPARE(names, (QStringList{QStringLiteral("x.jpg"), QStringLiteral("x (2).jpg"), QStringLiteral("x (3).jpg")}));
    QCOMPARE(readFile(dir.file(QStringLiteral("out/x (3).jpg"))), QByteArray("3"));
}

// No QApplication is needed, since only files are involved.
QTEST_GUILESS_MAIN(TestZipArchive)
#include "test_zip_archive.moc"
