#pragma once

#include "PrintCanvas.h"

#include <QFont>
#include <QPainter>
#include <QPrinterInfo>
#include <memory>

class QPagedPaintDevice;

// A print target that paints with QPainter: the default printer through the
// Qt print system, or a PDF file. Both share the drawing below; only the
// device differs.
class PainterCanvas : public PrintCanvas
{
public:
    // A job for `printer`.
    static std::unique_ptr<PainterCanvas> forPrinter(const QPrinterInfo& printer);
    // A job written to the PDF file `path`, at `dpi` pixels per inch.
    static std::unique_ptr<PainterCanvas> forPdfFile(const QString& path, int dpi = 300);
    // A job written to a new PDF file in the "Printouts" folder of `appDir`,
    // named when the job starts after its title and the time.
    static std::unique_ptr<PainterCanvas> forPrintoutsFolder(const QString& appDir, int dpi = 300);
    ~PainterCanvas() override;

    bool beginDocument(const QString& title, QString* error) override;
    void newPage() override;
    bool endDocument(QString* error) override;
    void abortDocument() override;
    void setFontSize(int points) override;
    int textWidth(const QString& text) override;
    void drawText(int x, int y, const QString& text) override;
    double pixelsPerInchX() const override;
    double pixelsPerInchY() const override;

    // The PDF file of the job; empty for a printer.
    const QString& pdfPath() const { return pdfPath_; }
    bool toFile() const { return !usePrinter_; }

private:
    PainterCanvas() = default;
    void applyFont();

    QPrinterInfo printerName_;
    bool usePrinter_ = false;
    QString pdfPath_;
    QString printoutsDir_;
    int dpi_ = 300;
    std::unique_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
    QFont font_;
    int points_ = 10;
    int ascent_ = 0;
};
