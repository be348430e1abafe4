/*
 * A PrintCanvas that paints with QPainter on either a QPrinter or a QPdfWriter. The factory sets
 * the target. beginDocument builds the device, starts the painter on it and applies the stored
 * font size. Drawing, measuring and font changes go through the one painter. endDocument or
 * abortDocument then ends the painter and releases the device, so each job needs a fresh
 * beginDocument.
 */
#include "PainterCanvas.h"

#include "PrintoutFiles.h"
#include "app/Clock.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

std::unique_ptr<PainterCanvas> PainterCanvas::forPrinter(const QPrinterInfo& printer)
{
    // The constructor is private, so std::make_unique cannot reach it; new is used inside the
    // class instead.
    std::unique_ptr<PainterCanvas> canvas(new PainterCanvas);
    canvas->printerName_ = printer;
    canvas->usePrinter_ = true;
    return canvas;
}

std::unique_ptr<PainterCanvas> PainterCanvas::forPdfFile(const QString& path, int dpi)
{
    std::unique_ptr<PainterCanvas> canvas(new PainterCanvas);
    canvas->pdfPath_ = path;
    canvas->dpi_ = dpi;
    return canvas;
}

std::unique_ptr<PainterCanvas> PainterCanvas::forPrintoutsFolder(const QString& appDir, int dpi)
{
    std::unique_ptr<PainterCanvas> canvas(new PainterCanvas);
    canvas->printoutsDir_ = appDir;
    canvas->dpi_ = dpi;
    return canvas;
}

PainterCanvas::~PainterCanvas()
{
    // A job still active when the canvas dies is aborted, so a half-built PDF is removed and a
    // printer job is dropped.
    if (painter_.isActive())
        abortDocument();
}

bool PainterCanvas::beginDocument(const QString& title, QString* error)
{
    if (usePrinter_) {
        auto printer = std::make_unique<QPrinter>(printerName_, QPrinter::HighResolution);
        printer->setDocName(title);
        // Without a usable printer QPrinter turns to PDF output silently and
        // then fails for want of a file name; say what happened instead.
        if (printer->outputFormat() != QPrinter::NativeFormat || !printer->isValid()) {
            if (error)
                *error = QStringLiteral("The printer \"%1\" cannot be used.").arg(printerName_.printerName());
            return false;
        }
        device_ = std::move(printer);
    } else {
        if (!printoutsDir_.isEmpty()) {
            // The file name is chosen at job start, so it carries the start time; each
            // beginDocument picks a new, unused path.
            pdfPath_ = PrintoutFiles::newPrintoutPath(printoutsDir_, title, Clock::now(), error);
            if (pdfPath_.isEmpty())
                return false;
        }
        auto writer = std::make_unique<QPdfWriter>(pdfPath_);
        writer->setTitle(title);
        writer->setCreator(QStringLiteral("Quillery"));
        writer->setResolution(dpi_);
        // Letter portrait with zero margins: (0, 0) is the corner of the paper.
        writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        device_ = std::move(writer);
    }
    if (!painter_.begin(device_.get())) {
        if (error)
            *error = usePrinter_
                         ? QStringLiteral("The printer \"%1\" could not start the job \"%2\".")
                               .arg(printerName_.printerName(), title)
                         : QStringLiteral("The file \"%1\" could not be written.").arg(pdfPath_);
        // With the device gone, pixelsPerInchX/Y fall back to dpi_.
        device_.reset();
        return false;
    }
    // The painter's default font is taken as the base; only its size and style strategy are
    // changed later.
    font_ = painter_.font();
    // Each character printed as itself, without ligatures, so the text
    // copied or searched in a printout is the text that was printed.
    font_.setStyleStrategy(QFont::PreferNoShaping);
    applyFont();
    return true;
}

void PainterCanvas::newPage()
{
    device_->newPage();
}

bool PainterCanvas::endDocument(QString* error)
{
    if (!painter_.end()) {
        if (error)
            *error = QStringLiteral("The job could not be finished.");
        return false;
    }
    // Releasing the device after the painter ends finishes the spool job or closes the PDF.
    device_.reset();
    return true;
}

void PainterCanvas::abortDocument()
{
    // QPrinter::abort drops the spooled job; a PDF writer has no abort, so its file is removed
    // below instead.
    if (auto* printer = dynamic_cast<QPrinter*>(device_.get()))
        printer->abort();
    if (painter_.isActive())
        painter_.end();
    device_.reset();
    // The device is released first, which closes the file before it is removed.
    if (!usePrinter_ && !pdfPath_.isEmpty())
        QFile::remove(pdfPath_);
}

void PainterCanvas::setFontSize(int points)
{
    points_ = points;
    // A size set before beginDocument is only stored; beginDocument applies it through applyFont.
    if (painter_.isActive())
        applyFont();
}

void PainterCanvas::applyFont()
{
    font_.setPointSize(points_);
    painter_.setFont(font_);
    // The ascent is cached because drawText adds it to every y.
    ascent_ = painter_.fontMetrics().ascent();
}

int PainterCanvas::textWidth(const QString& text)
{
    return painter_.fontMetrics().horizontalAdvance(text);
}

void PainterCanvas::drawText(int x, int y, const QString& text)
{
    // QPainter places text on its baseline; the report gives the cell's top.
    painter_.drawText(x, y + ascent_, text);
}

double PainterCanvas::pixelsPerInchX() const
{
    // Before the job starts, or after it ends, the stored dpi_ (300 by default) is returned even
    // for a printer.
    return device_ ? device_->logicalDpiX() : dpi_;
}

double PainterCanvas::pixelsPerInchY() const
{
    return device_ ? device_->logicalDpiY() : dpi_;
}
