#include "PrintTarget.h"

#include "PageFrame.h"
#include "PainterCanvas.h"
#include "PrintProgress.h"
#include "app/TGlobals.h"
#include "mainwin/BusyCursor.h"
#include "mainwin/MainWindowServices.h"
#include "records/RecordDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPrinterInfo>
#include <QUrl>

namespace PrintTarget {

namespace {

bool fileOutputOnly = false;
int progressDelay = 1000;
QString lastPath;

// The progress window of a long job. It comes up at the first page that
// starts once the job has run the delay; from then on each page start lets
// the window take its events (the Cancel button, Escape, a repaint) and
// cancels the job when asked. The window is window-modal over the report
// window, so nothing else the user could do meanwhile reaches the windows
// and cursors the job reads.
class JobProgress
{
public:
    JobProgress(QWidget* parent, PageFrame& frame) : parent_(parent), frame_(frame)
    {
        running_.start();
        frame_.onNewPage = [this](int page) { pageStarting(page); };
    }
    ~JobProgress()
    {
        frame_.onNewPage = nullptr;
        delete window_.data();
        if (windowShown_)
            QApplication::restoreOverrideCursor();
    }
    JobProgress(const JobProgress&) = delete;
    JobProgress& operator=(const JobProgress&) = delete;

private:
    void pageStarting(int page)
    {
        if (!windowShown_) {
            if (running_.elapsed() < progressDelay)
                return;
            window_ = new PrintProgress(parent_, frame_.title());
            windowShown_ = true;
            // The pointer with the hourglass: busy, but Cancel can be clicked.
            QApplication::setOverrideCursor(Qt::BusyCursor);
            window_->showPage(page);
            window_->show();
            sinceShown_.start();
        } else if (window_ && sinceShown_.elapsed() >= 100) {
            // Thousands of pages a second: the number changes a few times
            // a second, which is all a person can read.
            window_->showPage(page);
            sinceShown_.restart();
        }
        QCoreApplication::processEvents();
        if (!window_ || window_->cancelRequested())
            frame_.CancelPrintJob();
    }

    QWidget* parent_;
    PageFrame& frame_;
    QElapsedTimer running_;
    QElapsedTimer sinceShown_;
    QPointer<PrintProgress> window_;
    bool windowShown_ = false;
};

} // namespace

void setFileOutputOnly(bool on)
{
    fileOutputOnly = on;
}

void setProgressDelay(int milliseconds)
{
    progressDelay = milliseconds;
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
    QString error;
    bool printed = false;
    {
        BusyCursor busy;
        JobProgress progress(parent, frame);
        printed = print(frame, &error);
    }
    if (frame.PrintJobCancelled()) {
        // Not a failure: the job was dropped as asked, and the window stays
        // as it was.
        if (main)
            main->showStatusMessage(QStringLiteral("%1: printing cancelled, nothing was printed").arg(frame.title()));
        return false;
    }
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
