#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>
#include <vector>

// Callbacks that windows register and never take back: each stays for as
// long as its owner lives. A run goes over the callbacks in the order they
// were added, each only when its owner is still there by its turn: a
// callback may show a message, whose event loop lets windows come and go,
// or add a callback (the run goes over a copy).
template <typename Result>
class OwnedCallbacks
{
public:
    void add(QObject* owner, std::function<Result()> callback)
    {
        dropGone();
        entries_.push_back({owner, std::move(callback)});
    }

    void runAll()
        requires std::is_void_v<Result>
    {
        forEachLive([](const std::function<void()>& callback) {
            callback();
            return true;
        });
    }

    // Stops at the first callback that returns false, and returns false.
    bool runWhileTrue()
        requires std::is_same_v<Result, bool>
    {
        return forEachLive([](const std::function<bool()>& callback) { return callback(); });
    }

private:
    struct Entry
    {
        QPointer<QObject> owner;
        std::function<Result()> callback;
    };

    void dropGone()
    {
        std::erase_if(entries_, [](const Entry& e) { return e.owner.isNull(); });
    }

    template <typename Run>
    bool forEachLive(Run run)
    {
        dropGone();
        const std::vector<Entry> current = entries_;
        for (const Entry& e : current) {
            if (e.owner && !run(e.callback))
                return false;
        }
        return true;
    }

    std::vector<Entry> entries_;
};
