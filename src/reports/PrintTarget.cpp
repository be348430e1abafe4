#include "PrintTarget.h"

#include "PageFrame.h"
#include "PainterCanvas.h"
#include "app/TGlobals.h"
#include "mainwin/MainWindowServices.h"
#include "records/RecordDialogs.h"

#include <QDir>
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
    QString error;
    if (!print(frame, &error)) {
        RecordDialogs::operationError(parent, error);
        return false;
    }
    if (canvas->toFile() && !canvas->pdfPath().isEmpty()) {
        lastPath = canvas->pdfPath();
        if (MainWindowServices* main = MainServices())
            main->showStatusMessage(QStringLiteral("No printer: printed to <a href=\"%1\">%2</a>")
                                        .arg(QUrl::fromLocalFile(lastPath).toString(QUrl::FullyEncoded),
                                             QDir::toNativeSeparators(lastPath).toHtmlEscaped()));
    }
    return true;
}

} // namespace PrintTarget
