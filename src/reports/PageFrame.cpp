/*
 * Implements the print-job state of PageFrame over a PrintCanvas. BeginPrintJob must come first:
 * it resets the counters and reads the resolution that all inch-to-pixel conversion needs.
 * PrintPageHeader leaves CurrentY at the body top, and AdvanceRow then moves down 0.15 inch per
 * row. AdvanceRow breaks the page through StartNextPage, whose onNewPage callback may cancel the
 * job. Positions stay doubles until toPixel rounds them at draw time.
 */
#include "PageFrame.h"

#include "PrintCanvas.h"
#include "app/Clock.h"
#include "app/DisplayFormats.h"

#include <cmath>

namespace {

int toPixel(double value)
{
    // Rounds halves away from zero: 2.5 becomes 3.
    return int(std::lround(value));
}

} // namespace

bool PageFrame::BeginPrintJob(const QString& title, QString* error)
{
    title_ = title;
    if (!canvas_.beginDocument(title, error))
        return false;
    PixelsPerInchX = float(canvas_.pixelsPerInchX());
    PixelsPerInchY = float(canvas_.pixelsPerInchY());
    PageNo = 1;
    CurrentY = 0;
    // beginDocument already opened page 1, so the first page break reports page 2 to onNewPage.
    pagesStarted_ = 1;
    cancelled_ = false;
    return true;
}

void PageFrame::setFontSize(int points)
{
    canvas_.setFontSize(points);
}

void PageFrame::drawAt(double xPixel, double yPixel, const QString& text)
{
    // Empty texts are skipped, so blank fields send no draw calls to the canvas.
    if (text.isEmpty())
        return;
    canvas_.drawText(toPixel(xPixel), toPixel(yPixel), text);
}

void PageFrame::drawAtInch(double xInches, double yPixel, const QString& text)
{
    drawAt(xPixels(xInches), yPixel, text);
}

void PageFrame::PrintPageHeader(const QList<ColumnHeading>& headings)
{
    setFontSize(8);
    // The clock is read once for the date and once for the time, date first.
    drawAt(xPixels(0.2), yPixels(0.2), QStringLiteral("Date:"));
    drawAt(xPixels(0.7), yPixels(0.2), shortDateText(Clock::now().date()));
    drawAt(xPixels(0.2), yPixels(0.32), QStringLiteral("Time:"));
    drawAt(xPixels(0.7), yPixels(0.32), longTimeText(Clock::now().time()));
    drawAt(xPixels(7.0), yPixels(0.2), QStringLiteral("Page No.:"));
    drawAt(xPixels(7.8), yPixels(0.2), QString::number(PageNo));
    ++PageNo;

    setFontSize(15);
    TitleWidth = canvas_.textWidth(title_);
    // Centred on the fixed page: at 300 pixels per inch, a 600-pixel title starts at (2490 - 600)
    // / 2 = 945.
    drawAt((PageWidth * PixelsPerInchX - TitleWidth) / 2, yPixels(0.6), title_);

    setFontSize(10);
    for (const ColumnHeading& heading : headings)
        drawAt(xPixels(heading.x), yPixels(1.1), heading.text);
    // Two runs of 77 dashes make one 154-character rule.
    const QString half(77, QLatin1Char('-'));
    drawAt(xPixels(0.2), yPixels(1.25), half + half);
    CurrentY = 1.25 * PixelsPerInchY;
}

int PageFrame::AdvanceRow(const QList<ColumnHeading>& headings)
{
    // The limit is 10.8 - 1.5 = 9.3 inches, which is 2790 pixels at 300 pixels per inch.
    if (CurrentY > (PageHeight - 1.5) * PixelsPerInchY) {
        StartNextPage();
        // After a cancel no header is drawn, but CurrentY still advances so the caller gets a y
        // and can leave its loop.
        if (!cancelled_)
            PrintPageHeader(headings);
    }
    CurrentY += 0.15 * PixelsPerInchY;
    return toPixel(CurrentY);
}

void PageFrame::StartNextPage()
{
    if (cancelled_)
        return;
    // Told first: a cancel given while the job was told starts no page.
    if (onNewPage)
        onNewPage(pagesStarted_ + 1);
    // Checked again because the callback itself may have called CancelPrintJob.
    if (cancelled_)
        return;
    canvas_.newPage();
    ++pagesStarted_;
}

bool PageFrame::EndPrintJob(QString* error)
{
    return canvas_.endDocument(error);
}

void PageFrame::AbortPrintJob()
{
    canvas_.abortDocument();
}
