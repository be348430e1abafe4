#pragma once

#include "PrintCanvas.h"

#include <QList>

// A print target that keeps what was drawn, for tests: each text with its
// page, position and font size. Texts are measured as half the font's height
// per character, so widths are the same on every machine.
class RecordingCanvas : public PrintCanvas
{
public:
    struct Text
    {
        int page = 0; // 1-based
        int x = 0;
        int y = 0;
        int points = 0;
        QString text;
    };

    explicit RecordingCanvas(double pixelsPerInch = 300.0) : ppi_(pixelsPerInch) {}

    // Makes beginDocument fail with `reason`.
    void failToBegin(const QString& reason) { beginFailure_ = reason; }

    bool beginDocument(const QString& title, QString* error) override;
    void newPage() override;
    bool endDocument(QString* error) override;
    void abortDocument() override;
    void setFontSize(int points) override { points_ = points; }
    int textWidth(const QString& text) override;
    void drawText(int x, int y, const QString& text) override;
    double pixelsPerInchX() const override { return ppi_; }
    double pixelsPerInchY() const override { return ppi_; }

    const QString& title() const { return title_; }
    int pageCount() const { return pages_; }
    bool begun() const { return begun_; }
    bool ended() const { return ended_; }
    bool aborted() const { return aborted_; }
    const QList<Text>& texts() const { return texts_; }
    // The texts drawn on `page`, or every text for page 0.
    QStringList textsOn(int page = 0) const;
    // The first text equal to `text`; a default Text when there is none.
    Text find(const QString& text) const;

private:
    double ppi_;
    int points_ = 0;
    int pages_ = 0;
    bool begun_ = false;
    bool ended_ = false;
    bool aborted_ = false;
    QString title_;
    QString beginFailure_;
    QList<Text> texts_;
};
