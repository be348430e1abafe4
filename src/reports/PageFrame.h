#pragma once

#include <QList>
#include <QString>
#include <functional>

class PrintCanvas;

// A column of a tabular report: its heading and where it stands, in inches
// from the left of the printable area.
struct ColumnHeading
{
    QString text;
    double x = 0;
};

// The state and operations of one print job that every report shares: the
// units, the fixed page, the page header of the tabular reports, the advance
// from row to row and the page break. Positions are kept as real numbers of
// device pixels and rounded only when a text is drawn.
class PageFrame
{
public:
    explicit PageFrame(PrintCanvas& canvas) : canvas_(canvas) {}

    // The page is fixed, whatever the paper: 8.3 by 10.8 inches.
    static constexpr double PageWidth = 8.3;
    static constexpr double PageHeight = 10.8;

    float PixelsPerInchX = 0;
    float PixelsPerInchY = 0;
    // The y, in pixels, of the body row drawn last (after a header: the top
    // of the body).
    double CurrentY = 0;
    // The number the next page header prints.
    int PageNo = 1;
    int TitleWidth = 0;
    // Told the number of each page after the first before it starts, for a
    // progress window while a long job runs; it may cancel the job.
    std::function<void(int page)> onNewPage;

    // Starts the document under `title` and reads the device's resolution.
    // False, with the reason, when the job could not start.
    bool BeginPrintJob(const QString& title, QString* error);
    // Date, time, page number, centred title, headings and rule; leaves
    // CurrentY at the top of the body and the font at 10 points.
    void PrintPageHeader(const QList<ColumnHeading>& headings);
    // Breaks the page when the row drawn last lies below 9.3 inches, then
    // moves down one row; returns the whole-pixel y of the new row.
    int AdvanceRow(const QList<ColumnHeading>& headings);
    void StartNextPage();
    bool EndPrintJob(QString* error);
    // Drops the started job, for an error half-way through or a cancel.
    void AbortPrintJob();
    // Stops the job at the next page: no further page starts, and the print
    // routines leave their row loops and drop the job. A new job starts
    // uncancelled.
    void CancelPrintJob() { cancelled_ = true; }
    bool PrintJobCancelled() const { return cancelled_; }

    const QString& title() const { return title_; }
    PrintCanvas& canvas() { return canvas_; }

    // Inches to pixels.
    double xPixels(double inches) const { return inches * PixelsPerInchX; }
    double yPixels(double inches) const { return inches * PixelsPerInchY; }
    void setFontSize(int points);
    // Draws at a real pixel position, rounding only now.
    void drawAt(double xPixel, double yPixel, const QString& text);
    // Draws at x inches on the row at `y` pixels.
    void drawAtInch(double xInches, double yPixel, const QString& text);

private:
    PrintCanvas& canvas_;
    QString title_;
    int pagesStarted_ = 0;
    bool cancelled_ = false;
};
