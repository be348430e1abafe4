#include "UnsavedChanges.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace UnsavedChanges {

namespace {

struct Watcher
{
    QPointer<QObject> owner;
    std::function<bool()> settle;
};

std::vector<Watcher>& watchers()
{
    static std::vector<Watcher> list;
    return list;
}

} // namespace

void onProgramEnding(QObject* owner, std::function<bool()> settle)
{
    std::erase_if(watchers(), [](const Watcher& w) { return w.owner.isNull(); });
    watchers().push_back({owner, std::move(settle)});
}

bool settleBeforeProgramEnds()
{
    std::erase_if(watchers(), [](const Watcher& w) { return w.owner.isNull(); });
    // A question box runs an event loop in which windows may come and go:
    // go over a copy, skipping owners that are gone by their turn.
    const std::vector<Watcher> current = watchers();
    for (const Watcher& w : current) {
        if (w.owner && !w.settle())
            return false;
    }
    return true;
}

} // namespace UnsavedChanges
