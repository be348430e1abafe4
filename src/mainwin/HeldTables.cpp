#include "HeldTables.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace HeldTables {

namespace {

struct Holder
{
    QPointer<QObject> owner;
    std::function<void()> release;
};

std::vector<Holder>& holders()
{
    static std::vector<Holder> list;
    return list;
}

} // namespace

void onFileReplacing(QObject* owner, std::function<void()> release)
{
    std::erase_if(holders(), [](const Holder& h) { return h.owner.isNull(); });
    holders().push_back({owner, std::move(release)});
}

void releaseAll()
{
    std::erase_if(holders(), [](const Holder& h) { return h.owner.isNull(); });
    // A release may show a message, whose event loop lets windows come and
    // go: go over a copy, skipping owners that are gone by their turn.
    const std::vector<Holder> current = holders();
    for (const Holder& h : current) {
        if (h.owner)
            h.release();
    }
}

} // namespace HeldTables
