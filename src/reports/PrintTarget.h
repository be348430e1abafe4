#pragma once

#include <QString>
#include <functional>

class PageFrame;
class QWidget;

// Where the report windows print: the system's default printer, or, on a
// machine without one, a PDF file in the "Printouts" folder of the data
// folder that the status bar then names.
namespace PrintTarget {

// Sends every job to a PDF file even when a printer is installed (the tests
// do, so they never print on paper).
void setFileOutputOnly(bool on);

// A job that has run this long (a second) shows a progress window with a
// Cancel button at its next page. Tests set 0 to have it at the first page
// break, without waiting.
void setProgressDelay(int milliseconds);

// Runs `print` on a frame over the default target. On success a job written
// to a file is named in the main window's status bar; on failure the reason
// is shown in a box over `parent`. A job cancelled from its progress window
// is dropped (a file begun for it removed) and the status bar says so.
// Returns whether the job was printed.
using PrintRoutine = std::function<bool(PageFrame& frame, QString* error)>;
bool run(QWidget* parent, const PrintRoutine& print);

// The file the last job written to a file went to.
QString lastPrintoutPath();

} // namespace PrintTarget
