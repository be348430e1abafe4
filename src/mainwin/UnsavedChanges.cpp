/*
 * Keeps one list of settle callbacks for the whole program, each tied to its owner, and runs them
 * at program end.
 */
#include "UnsavedChanges.h"

#include "OwnedCallbacks.h"

namespace UnsavedChanges {

namespace {

OwnedCallbacks<bool>& watchers()
{
    static OwnedCallbacks<bool> list;
    return list;
}

} // namespace

void onProgramEnding(QObject* owner, std::function<bool()> settle)
{
    watchers().add(owner, std::move(settle));
}

bool settleBeforeProgramEnds()
{
    return watchers().runWhileTrue();
}

} // namespace UnsavedChanges
