#include "PrintTarget.h"

#include "PageFrame.h"
#include "PainterCanvas.h"
#include "app/TGlobals.h"
#include "mainwin/BusyCursor.h"
#include "mainwin/MainWindowServices.h"
#include "records/RecordDialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QUrl>

namespace PrintTarget {

namespace {

bool fileOutputOnly = false;
QString lastPath;

} // namespace

void setFileOutputOnly(bool on)
{
    fileOutputOnly = on;
}

QString lastPrintoutPath()
{
    return lastPath;
}

bool run(QWidget* parent, const PrintRoutine& print)
{
    const QPrinterInfo printer = fileOutputOnly ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
    std::unique_ptr<PainterCanvas> canvas = printer.isNull()
                                                ? PainterCanvas::forPrintoutsFolder(Globals().AppDir)
                                                : PainterCanvas::forPrinter(printer);
    PageFrame frame(*canvas);
    MainWindowServices* main = MainServices();
    // A job past a second says in the status bar which page it has reached.
    QElapsedTimer clock;
    clock.start();
    bool progressShown = false;
    frame.onNewPage = [&](int page) {
        if (!main || clock.elapsed() < 1000)
            return;
        progressShown = true;
        main->showStatusMessage(QStringLiteral("%1: page %2").arg(frame.title()).arg(page));
    };
    QString error;
    bool printed = false;
    {
        BusyCursor busy;
        printed = print(frame, &error);
    }
    if (progressShown)
        main->showStatusMessage(QString());
    if (!printed) {
        RecordDialogs::operationError(parent, error);
        return false;
    }
    if (canvas->toFile() && !canvas->pdfPath().isEmpty()) {
        lastPath = canvas->pdfPath();
        if (main)
            main->showStatusMessage(QStringLiteral("No printer: printed to <a href=\"%1\">%2</a>")
                                        .arg(QUrl::fromLocalFile(lastPath).toString(QUrl::FullyEncoded),
                                             QDir::toNativeSeparators(lastPath).toHtmlEscaped()));
    }
    return true;
}

} // namespace PrintTarget
