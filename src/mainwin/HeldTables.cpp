/*
 * Keeps the release callbacks in one list made on first use; releaseAll runs only those whose
 * owners still live.
 */
#include "HeldTables.h"

#include "OwnedCallbacks.h"

namespace HeldTables {

namespace {

OwnedCallbacks<void>& holders()
{
    static OwnedCallbacks<void> list;
    return list;
}

} // namespace

void onFileReplacing(QObject* owner, std::function<void()> release)
{
    holders().add(owner, std::move(release));
}

void releaseAll()
{
    holders().runAll();
}

} // namespace HeldTables
