#pragma once

#include "app/TGlobals.h"

#include <QString>
#include <array>

// The help viewer's rules, kept apart from the window so they can be checked
// without one.

struct HelpTopic
{
    const char* caption; // shown in the topic list
    const char* pageFile; // file in the Help folder
};

// The topic index, in list order. Some pages serve two topics.
constexpr int HelpTopicCount = 19;
const std::array<HelpTopic, HelpTopicCount>& helpTopics();

// Index of the first topic whose caption begins with `text`, ASCII letters
// compared without regard to case (other characters must match exactly);
// -1 when none does. Every caption begins with the empty text, so "" gives 0.
int firstTopicWithPrefix(const QString& text);

// Brings stored viewer geometry that would put the window somewhere odd back
// to usable values: a left or top outside 1..1000 becomes 100, a height or
// width outside 1..2000 becomes 250. Values inside the ranges stay.
void correctHelpGeometry(TGlobals& g);

// "Help with " and the page path without its last four characters (the
// ".htm"), e.g. "Help with /opt/quillery/Help/Index".
QString helpCaption(const QString& helpPagePath);

// The file to open for `path`, its folders and name matched ignoring letter
// case as the program does for every file (see resolveFileName).
QString resolveHelpFile(const QString& path);

// The page the viewer shows when `path` names no file.
QString helpPageNotFoundHtml(const QString& path);

// Left of the viewer's toolbar: 10 pixels in from the right edge of the page.
int helpToolBarLeft(int pageRightEdge, int toolBarWidth);
