#include "SettingsFiles.h"

#include "app/FilePaths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <utility>

namespace {

// Default colours in the colour file's line order.
constexpr std::array<TColor, TGlobals::ColorCount> defaultColors{
    0xFF000003, // MainStartColor: system inactive caption
    0xFF000002, // MainEndColor: system active caption
    0xFF000008, // MainTextColor: system window text
    0xFF000016, // ToolbarStartColor: system 3-D light
    0x00C0C0C0, // ToolbarEndColor: silver
    0xFF000008, // ToolbarTextColor
    0x00C0C0C0, // ListColor
    0x00000000, // ListTextColor
    0x00FFFFFF, // EntryColor: white
    0x00000000, // EntryTextColor: black
    0x00FFFFFF, // DisplayColor
    0x00000000, // DisplayTextColor
    0xFF000005, // SelectionStartColor: system window
    0x00808080, // SelectionEndColor: grey
    0xFF000008, // SelectionTextColor
    0x00008080, // TipsStartColor: olive
    0x00808080, // TipsEndColor
    0x00800000, // TipsTextColor: navy
    0x00808080, // ButtonStartColor
    0x00FFFFFF, // ButtonEndColor
    0x00800000, // ButtonTextColor
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// One number as the files write it; nullopt when malformed.
std::optional<std::int32_t> parseNumber(QStringView token)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == u'+' || token[i] == u'-')) {
        negative = token[i] == u'-';
        ++i;
    }
    if (i == token.size())
        return std::nullopt;

    if (token[i] == u'$') {
        ++i;
        if (i == token.size())
            return std::nullopt;
        std::uint64_t value = 0;
        for (; i < token.size(); ++i) {
            const int digit = hexDigit(token[i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        std::uint32_t pattern = static_cast<std::uint32_t>(value);
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    std::int64_t value = 0;
    for (; i < token.size(); ++i) {
        const char16_t u = token[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Reads numbers and lines from one file's text with a single position, so a
// number's line and the text lines after it stay in step.
class SettingsReader
{
public:
    explicit SettingsReader(QString text) : text_(std::move(text)) {}

    // nullopt when the number is malformed.
    std::optional<std::int32_t> readNumber()
    {
        while (pos_ < text_.size() && (isBlank(text_[pos_]) || isLineEnd(text_[pos_])))
            ++pos_;
        if (pos_ == text_.size())
            return 0;
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_]) && !isLineEnd(text_[pos_]))
            ++pos_;
        const std::optional<std::int32_t> value = parseNumber(QStringView(text_).mid(start, pos_ - start));
        skipRestOfLine();
        return value;
    }

    QString readLine()
    {
        if (pos_ == text_.size())
            return QString();
        qsizetype end = text_.indexOf(u'\n', pos_);
        if (end < 0)
            end = text_.size();
        QString line = text_.mid(pos_, end - pos_);
        if (line.endsWith(u'\r'))
            line.chop(1);
        pos_ = end < text_.size() ? end + 1 : end;
        return line;
    }

private:
    void skipRestOfLine()
    {
        const qsizetype end = text_.indexOf(u'\n', pos_);
        pos_ = end < 0 ? text_.size() : end + 1;
    }

    QString text_;
    qsizetype pos_ = 0;
};

QString resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    return resolveFileName(info.path(), info.fileName());
}

std::optional<QString> readText(const QString& path)
{
    QFile file(resolvedPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // fromUtf8 drops a leading byte-order mark.
    return QString::fromUtf8(bytes);
}

// Writes the lines each ended by CR LF. The text goes to a temporary copy that
// replaces the file only when all of it was written, so a full disk at
// shutdown cannot leave half an option file behind.
bool writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    QSaveFile file(resolvedPath(path));
    // A writable file in a folder that refuses the temporary copy is written
    // in place instead.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Without a commit the temporary copy is dropped and the old file stays.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

} // namespace

void SetDefaultColors(TGlobals& g)
{
    for (int i = 0; i < TGlobals::ColorCount; ++i)
        g.color(i) = defaultColors[static_cast<std::size_t>(i)];
}

void SetDefaultOptions(TGlobals& g)
{
    g.UseBoldType = false;
    g.UseGridLines = false;
    g.HelpLeft = 1500;
    g.HelpTop = 100;
    g.HelpHeight = 1400;
    g.HelpWidth = 1000;
    g.FromEMailAddress.clear();
    for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
        g.autoToEMail(i).clear();
    g.ShowHtmlSource = false;
    g.ShowWindowsMaximized = true;
}

bool ReadColorFile(TGlobals& g, const QString& path)
{
    const std::optional<QString> text = readText(path);
    if (!text)
        return false;
    SettingsReader reader(*text);
    // Each colour is stored as soon as it is read, so a malformed line keeps
    // the ones before it.
    for (int i = 0; i < TGlobals::ColorCount; ++i) {
        const std::optional<std::int32_t> value = reader.readNumber();
        if (!value)
            return false;
        g.color(i) = static_cast<TColor>(*value);
    }
    return true;
}

bool WriteColorFile(const TGlobals& g, const QString& path)
{
    QStringList lines;
    for (int i = 0; i < TGlobals::ColorCount; ++i)
        lines << QString::number(static_cast<std::int32_t>(g.color(i)));
    return writeLines(path, lines);
}

bool ReadOptionFile(TGlobals& g, const QString& path, StoredGeometry& geometry)
{
    g.CurrentAddressBook.clear();
    const std::optional<QString> text = readText(path);
    if (!text)
        return false;
    SettingsReader reader(*text);

    g.CurrentAddressBook = reader.readLine();
    g.StartupSchedule = reader.readLine();
    g.CurrentNote = reader.readLine();
    g.MainPicturePath = reader.readLine();

    // Each number is stored as soon as it is read; a malformed one ends the
    // read with the later fields untouched.
    std::int32_t* const numbers[] = {
        &geometry.StoredLeft, &geometry.StoredTop, &geometry.StoredHeight, &geometry.StoredWidth,
        &g.HelpLeft,          &g.HelpTop,          &g.HelpHeight,          &g.HelpWidth,
    };
    for (std::int32_t* field : numbers) {
        const std::optional<std::int32_t> value = reader.readNumber();
        if (!value)
            return false;
        *field = *value;
    }

    g.FromEMailAddress = reader.readLine();
    for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
        g.autoToEMail(i) = reader.readLine();

    // A flag line missing at the end of the file reads as empty text, so the
    // flag becomes false.
    bool* const flags[] = {&g.UseBoldType, &g.UseGridLines, &g.ShowWindowsMaximized, &g.ShowTipsAtStart};
    for (bool* flag : flags)
        *flag = reader.readLine().toUpper() == u"TRUE";
    return true;
}

bool WriteOptionFile(const TGlobals& g, const QString& path, const StoredGeometry& geometry)
{
    QStringList lines;
    lines << oneLine(g.CurrentAddressBook) << oneLine(g.StartupSchedule) << oneLine(g.CurrentNote)
          << oneLine(g.MainPicturePath);
    for (std::int32_t value : {geometry.StoredLeft, geometry.StoredTop, geometry.StoredHeight,
                               geometry.StoredWidth, g.HelpLeft, g.HelpTop, g.HelpHeight, g.HelpWidth})
        lines << QString::number(value);
    lines << oneLine(g.FromEMailAddress);
    for (int i = 0; i < TGlobals::AutoToEMailCount; ++i)
        lines << oneLine(g.autoToEMail(i));
    lines << flagText(g.UseBoldType) << flagText(g.UseGridLines) << flagText(g.ShowWindowsMaximized)
          << flagText(g.ShowTipsAtStart);
    return writeLines(path, lines);
}
