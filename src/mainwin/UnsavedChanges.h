#pragma once

#include <functional>

class QObject;

// Windows holding typed changes that are not saved yet get their say before
// the program ends: the main window asks them all before it closes, and the
// user may keep the program running.
namespace UnsavedChanges {

// `settle` runs, for as long as `owner` lives, when the program is about to
// end. It asks about the owner's unsaved changes (or settles them) and
// returns false when the user keeps the program running.
void onProgramEnding(QObject* owner, std::function<bool()> settle);

// Runs every window's `settle` in the order they were given; false as soon
// as one keeps the program running (the later ones are not asked).
bool settleBeforeProgramEnds();

} // namespace UnsavedChanges
