#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "rx/Subscription.h"

namespace rx {

template <class T>
using Observer = std::function<void(const T&)>;

/// The subscriber list behind subjects and properties. Safe to change while it is
/// being walked: a subscriber added during a delivery is not reached by that delivery,
/// one removed and not yet reached is skipped. Entries are compacted once no delivery runs.
template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    /// Appends `observer`; the handle removes it again.
    Subscription Add(Observer<T> observer) {
        entries.push_back(std::make_unique<Entry>(Entry{std::move(observer), true}));
        Entry* entry = entries.back().get();
        std::weak_ptr<ObserverList> weak = this->shared_from_this();
        return Subscription::FromAction([weak, entry] {
            if (auto list = weak.lock()) list->Remove(entry);
        });
    }

    /// Delivers `value` to every subscriber present now, in subscription order,
    /// while `keepGoing()` holds before each one.
    template <class KeepGoing>
    void Deliver(const T& value, KeepGoing keepGoing) {
        ++depth;
        struct DepthGuard {
            ObserverList* list;
            ~DepthGuard() {
                if (--list->depth == 0 && list->dirty) list->Compact();
            }
        } guard{this};
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = entries[i].get();
            if (!entry->alive) continue;
            if (!keepGoing()) break;
            entry->observer(value);
        }
    }

    void Deliver(const T& value) {
        Deliver(value, [] { return true; });
    }

    /// The subscribers present now.
    std::size_t Size() const {
        std::size_t alive = 0;
        for (auto& entry : entries) alive += entry->alive;
        return alive;
    }

    bool Empty() const {
        for (auto& entry : entries)
            if (entry->alive) return false;
        return true;
    }

private:
    struct Entry {
        Observer<T> observer;
        bool alive;
    };

    void Remove(Entry* entry) {
        entry->alive = false;
        if (depth > 0) {
            dirty = true;
            return;
        }
        std::erase_if(entries, [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
    }

    void Compact() {
        dirty = false;
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
    }

    std::vector<std::unique_ptr<Entry>> entries;
    int depth = 0;
    bool dirty = false;
};

}  // namespace rx
