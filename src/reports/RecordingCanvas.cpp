/*
 * A PrintCanvas that draws nothing and records each text with its page, position and font size, so
 * its results can be checked.
 */
#include "RecordingCanvas.h"

#include <QStringList>
#include <cmath>

bool RecordingCanvas::beginDocument(const QString& title, QString* error)
{
    // A non-empty beginFailure_ makes every start fail with that text.
    if (!beginFailure_.isEmpty()) {
        if (error)
            *error = beginFailure_;
        return false;
    }
    title_ = title;
    begun_ = true;
    ended_ = aborted_ = false;
    // Counting from 1 matches the first page that PageFrame counts.
    pages_ = 1;
    texts_.clear();
    return true;
}

void RecordingCanvas::newPage()
{
    ++pages_;
}

bool RecordingCanvas::endDocument(QString*)
{
    ended_ = true;
    return true;
}

void RecordingCanvas::abortDocument()
{
    aborted_ = true;
}

int RecordingCanvas::textWidth(const QString& text)
{
    // Each character is taken as half an em wide: 10 characters at 10 points and 300 pixels per
    // inch give 208.
    return int(std::lround(text.size() * points_ * ppi_ / 72.0 / 2.0));
}

void RecordingCanvas::drawText(int x, int y, const QString& text)
{
    texts_.append({pages_, x, y, points_, text});
}

QStringList RecordingCanvas::textsOn(int page) const
{
    QStringList list;
    for (const Text& t : texts_)
        if (page == 0 || t.page == page)
            list << t.text;
    return list;
}

RecordingCanvas::Text RecordingCanvas::find(const QString& text) const
{
    for (const Text& t : texts_)
        if (t.text == text)
            return t;
    // When no text matches, a default-built Text is returned.
    return {};
}
