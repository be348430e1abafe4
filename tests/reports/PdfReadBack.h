/*
 * Runs pdftotext -bbox on a PDF and turns its output into a Document: a page count and a flat list
 * of words, each with the page it fell on and its top-left corner converted from points to inches.
 * read() walks the output once with a single pattern that matches either a page tag or a word
 * element. Each word therefore takes the number of page tags seen before it. Document's lookups
 * are linear scans in output order, and a miss returns a default Word whose text is empty and
 * whose page is 0.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// A PDF read back with pdftotext -bbox: every word with its page and the
// top-left corner of its box, in inches.
namespace pdfreadback {

struct Word
{
    // One-based as read() assigns it; 0 only in the default Word that find() returns on a miss.
    int page = 0;
    // Inches from the left and top edges: pdftotext's xMin and yMin in points, divided by 72.
    double x = 0;
    double y = 0;
    QString text;
};

struct Document
{
    int pages = 0;
    QList<Word> words;

    // The first word equal to `text` (on `page` when given).
    Word find(const QString& text, int page = 0) const
    {
        // A page of 0 means any page; callers spot a miss by the returned text being empty.
        for (const Word& w : words)
            if (w.text == text && (page == 0 || w.page == page))
                return w;
        return {};
    }
    // Every word equal to `text`.
    QList<Word> findAll(const QString& text) const
    {
        QList<Word> found;
        for (const Word& w : words)
            if (w.text == text)
                found << w;
        return found;
    }
    QStringList textsOn(int page) const
    {
        QStringList list;
        for (const Word& w : words)
            if (w.page == page)
                list << w.text;
        return list;
    }
};

inline Document read(const QString& pdf)
{
    Document doc;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing tool or a failed run gives an empty Document with 0 pages, so the test's own
    // comparisons fail instead of crashing.
    if (tool.isEmpty()) {
        qWarning("pdftotext is missing: install poppler-utils");
        return doc;
    }
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Waits at most 60000 ms; a timeout or a non-zero exit code is treated as failure.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("pdftotext failed on %s", qPrintable(pdf));
        return doc;
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Built once. The first alternative counts pages; the second needs the four box attributes in
    // exactly this order and captures xMin, yMin and the word's text.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++doc.pages;
            continue;
        }
        QString text = m.captured(3);
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // &amp; is decoded last so that "&amp;lt;" ends as "&lt;" rather than "<".
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // For example, xMin 14.4 points becomes 0.2 inch.
        doc.words.append({doc.pages, m.captured(1).toDouble() / 72.0, m.captured(2).toDouble() / 72.0, text});
    }
    return doc;
}

} // namespace pdfreadback
