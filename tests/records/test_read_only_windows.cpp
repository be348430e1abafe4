#include "RecordTestSupport.h"
#include "ChildProcess.h"
#include "records/TBookMain1.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

using namespace recordtest;

// A database file the user may read but not write: the record windows show
// its rows, and Save or a move says that changes cannot be saved while the
// typed text stays in the window for the user to copy elsewhere.
class TestReadOnlyWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;

    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Takes write permission away; root keeps it, so the window then runs in
    // a child as "nobody" (see ChildProcess::run).
    void makeReadOnly()
    {
        const QString db = dir->file("Quillery.Mdb");
        if (ChildProcess::privileged()) {
            QCOMPARE(::chown(QFile::encodeName(dir->path()).constData(), 65534, 65534), 0);
            QCOMPARE(::chown(QFile::encodeName(db).constData(), 65534, 65534), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(db).constData(), 0444), 0);
    }

private slots:
    void init()
    {
        dir = std::make_unique<TempDataDir>();
        prepareFolder(*dir);
        exec(*dir, "INSERT INTO AddrBook (AddrBookName, AddrBookDesc) VALUES ('Family', 'Relatives'), "
                   "('Work', 'Colleagues')");
    }

    void cleanup()
    {
        ::chmod(QFile::encodeName(dir->file("Quillery.Mdb")).constData(), 0644);
        dir.reset();
    }

    void saveAndMoveKeepTheTypedText_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("save") << "TSaveBtn";
        QTest::newRow("move") << "TNextBtn";
    }

    void saveAndMoveKeepTheTypedText()
    {
        QFETCH(QString, button);
        makeReadOnly();
        const QString db = dir->file("Quillery.Mdb");
        const QByteArray before = fileBytes(db);

        const auto result = ChildProcess::run([&] {
            TBookMain1 window;
            window.show();
            QString out = textOf(&window, "DBEdit1");
            typeInto(&window, "DBEdit2", "Typed by the user");
            Boxes boxes;
            click(&window, button.toLatin1().constData());
            out += "|" + boxes.seen().join("/");
            out += "|" + textOf(&window, "DBEdit1") + "|" + textOf(&window, "DBEdit2");
            out += window.isVisible() ? "|shown" : "|closed";
            return out;
        }, true);

        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output,
                 QString("Family|Quillery|The database file \"%1\" is read-only: changes cannot be saved."
                         "|Family|Typed by the user|shown").arg(db));
        QCOMPARE(fileBytes(db), before);
        QCOMPARE(column(*dir, "SELECT AddrBookDesc FROM AddrBook ORDER BY ID"), QStringList({"Relatives", "Colleagues"}));
    }
};

QTEST_MAIN(TestReadOnlyWindows)
#include "test_read_only_windows.moc"
