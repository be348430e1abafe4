/*
 * Holds the help viewer's rules as plain functions: the fixed topic table with a case-blind prefix
 * search over its captions, range correction of stored geometry, the caption, finding a page file
 * with a second try in the program's own Help folder, the not-found page and the toolbar's place.
 * The topic table is built once; only the globals are shared state.
 */
#include "HelpRules.h"

#include "app/FilePaths.h"
#include "app/ProgramFolders.h"
#include "app/TGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>

const std::array<HelpTopic, HelpTopicCount>& helpTopics()
{
    // Built on first call and kept; firstTopicWithPrefix reads each caption through fromLatin1, so
    // captions must stay Latin-1 text.
    static const std::array<HelpTopic, HelpTopicCount> topics{{
        {"About Quillery", "about_quillery.htm"},
        {"Creating and Using Name and Address Books", "creating_and_maintaining_addrBooks.htm"},
        {"Creating and Using Schedules", "creating_schedules.htm"},
        {"Creating and Using Clip Board Notes", "creating_and_using_clip_board_in.htm"},
        {"Creating and Using Form Letters", "printing_name_and_address_form_l.htm"},
        {"Entering and Changing Names and Addresses", "entering_and_maintaining_names_a.htm"},
        {"Entering Personal / Medical Information", "personal_information_maintainanc.htm"},
        {"Entering Schedule Information", "creating_schedule_details.htm"},
        {"Entering Clip Board Notes", "creating_and_using_clip_board_in.htm"},
        {"Printing Form Letters", "printing_name_and_address_form_l.htm"},
        {"Printing Labels", "printing_name_and_address_labels.htm"},
        {"Printing Names and Addresses", "name_and_address_reports.htm"},
        {"Printing Schedules", "printing_schedules.htm"},
        {"Saving and Using EMail Addresses", "e-mail address list.htm"},
        {"Selecting Current Name and Address Book", "select_current_address_book.htm"},
        {"Sending and Receiving EMail", "sending_and_receiving_email.htm"},
        {"Setting Up Label Options", "printing_name_and_address_labels.htm"},
        {"Setting Program Colors", "set_quillery_colors.htm"},
        {"Setting Program Options", "set_quillery_optns.htm"},
    }};
    return topics;
}

namespace {

// Only a to z are raised; accented and other letters come back as they are, so they must match
// exactly.
char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}

bool beginsWithIgnoringAsciiCase(const QString& caption, const QString& text)
{
    // A text longer than the caption cannot begin it, and this check keeps caption[i] in range
    // below.
    if (text.size() > caption.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiUpper(caption[i].unicode()) != asciiUpper(text[i].unicode()))
            return false;
    }
    return true;
}

// Stored values outside [low, high] are replaced, not clamped: a window that
// was dragged off screen comes back to a known place.
void correct(std::int32_t& value, std::int32_t low, std::int32_t high, std::int32_t replacement)
{
    if (value < low || value > high)
        value = replacement;
}

} // namespace

int firstTopicWithPrefix(const QString& text)
{
    const auto& topics = helpTopics();
    // Topics are tried in list order, so "printing" gives the index of "Printing Form Letters",
    // the first of four matches.
    for (int i = 0; i < HelpTopicCount; ++i) {
        if (beginsWithIgnoringAsciiCase(QString::fromLatin1(topics[i].caption), text))
            return i;
    }
    return -1;
}

void correctHelpGeometry(TGlobals& g)
{
    // The default HelpLeft of 1500 set by SetDefaultOptions lies outside 1..1000, so it becomes
    // 100 here.
    correct(g.HelpLeft, 1, 1000, 100);
    correct(g.HelpTop, 1, 1000, 100);
    correct(g.HelpHeight, 1, 2000, 250);
    correct(g.HelpWidth, 1, 2000, 250);
}

QString helpCaption(const QString& helpPagePath)
{
    // chopped asserts when asked to cut more than the string holds, so at most the whole length is
    // cut: "a.h" gives "Help with ".
    return QStringLiteral("Help with ") + helpPagePath.chopped(qMin<qsizetype>(4, helpPagePath.size()));
}

namespace {

QString resolvePath(const QString& path)
{
    // An absolute path is resolved from the root folder with its leading slash dropped; any other
    // path is resolved with no base folder.
    if (path.startsWith(u'/'))
        return resolveFileName(QStringLiteral("/"), path.mid(1));
    return resolveFileName(QString(), path);
}

} // namespace

QString resolveHelpFile(const QString& path)
{
    const QString resolved = resolvePath(path);
    if (QFileInfo::exists(resolved))
        return resolved;
    // With --data-dir, or installed, the data lives apart from the program,
    // but the help pages stay with it.
    const QString dataHelp = Globals().AppDir + QStringLiteral("/Help/");
    // Only a path under AppDir's Help folder is tried again in the resource folder; with an empty
    // AppDir the prefix would be just "/Help/", so that case is skipped.
    if (!Globals().AppDir.isEmpty() && path.startsWith(dataHelp)) {
        const QString installed =
            resolvePath(ProgramFolders::resourceDir(QCoreApplication::applicationDirPath())
                        + QStringLiteral("/Help/") + path.mid(dataHelp.size()));
        if (QFileInfo::exists(installed))
            return installed;
    }
    // When neither file exists, the path resolved from `path` itself comes back, not an empty
    // string.
    return resolved;
}

QString helpPageNotFoundHtml(const QString& path)
{
    // The path is escaped first, so a name holding < or & shows as text.
    return QStringLiteral("<html><head><title>Page not found</title></head><body>"
                          "<h2>Page not found</h2>"
                          "<p>The help page <b>%1</b> could not be found.</p>"
                          "<p>Quillery looks for its help pages in the \"Help\" folder beside the "
                          "program.</p></body></html>")
        .arg(path.toHtmlEscaped());
}

int helpToolBarLeft(int pageRightEdge, int toolBarWidth)
{
    return pageRightEdge - toolBarWidth - 10;
}
