#pragma once

#include <QString>

// What a printed report needs from its target: a document with a title,
// pages, a font size, text measured and drawn at whole device pixels, and
// the device's pixels per inch. The default printer, a PDF file and the
// recording canvas of the tests are all reached through this one interface,
// so every report has exactly one drawing path.
class PrintCanvas
{
public:
    virtual ~PrintCanvas() = default;

    // Starts the document; `title` is the job's name. False, with the reason
    // in `error`, when the target cannot take a job.
    virtual bool beginDocument(const QString& title, QString* error) = 0;
    virtual void newPage() = 0;
    // Ends the document and hands it over (to the spooler, to the file).
    virtual bool endDocument(QString* error) = 0;
    // Drops a started document: nothing of it reaches the printer, and a
    // file begun for it is removed.
    virtual void abortDocument() = 0;

    // The size stays in force until changed, across pages too. It may be set
    // before the document starts.
    virtual void setFontSize(int points) = 0;
    virtual int textWidth(const QString& text) = 0;
    // Draws `text` with the top-left corner of its first character cell at
    // (x, y); nothing is wrapped or clipped.
    virtual void drawText(int x, int y, const QString& text) = 0;

    // Valid once the document has started.
    virtual double pixelsPerInchX() const = 0;
    virtual double pixelsPerInchY() const = 0;
};
