#include "framework/EventBus.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

namespace {
const std::type_index everyRecord(typeid(void));
}

// One subscriber list per record type plus one for every record. A raise walks the
// record's own list and the general list together, by subscription number, so the
// order is that of subscription across both; only subscribers of that type are called.
class EventBus::Channels : public std::enable_shared_from_this<EventBus::Channels> {
public:
    rx::Subscription Add(std::type_index type, rx::Observer<EventPtr> observer) {
        auto& list = lists[type];
        list.entries.push_back(std::make_unique<Entry>(Entry{nextSequence++, std::move(observer), true}));
        Entry* entry = list.entries.back().get();
        std::weak_ptr<Channels> weak = shared_from_this();
        return rx::Subscription::FromAction([weak, type, entry] {
            if (auto self = weak.lock()) self->Remove(type, entry);
        });
    }

    void Raise(const EventPtr& event) {
        const IEvent& record = *event;
        List* typed = Find(std::type_index(typeid(record)));
        List* general = Find(everyRecord);
        Walking a(typed), b(general);
        const std::size_t typedCount = typed ? typed->entries.size() : 0;
        const std::size_t generalCount = general ? general->entries.size() : 0;
        std::size_t i = 0, j = 0;
        while (i < typedCount || j < generalCount) {
            Entry* next;
            if (j >= generalCount || (i < typedCount && typed->entries[i]->sequence < general->entries[j]->sequence))
                next = typed->entries[i++].get();
            else
                next = general->entries[j++].get();
            if (next->alive) next->observer(event);
        }
    }

private:
    struct Entry {
        std::uint64_t sequence;
        rx::Observer<EventPtr> observer;
        bool alive;
    };
    struct List {
        std::vector<std::unique_ptr<Entry>> entries;
        int depth = 0;
        bool dirty = false;
    };
    // Entries stay in place while a delivery walks their list; removal only marks them.
    struct Walking {
        List* list;
        explicit Walking(List* list) : list(list) {
            if (list) ++list->depth;
        }
        ~Walking() {
            if (list && --list->depth == 0 && list->dirty) {
                list->dirty = false;
                std::erase_if(list->entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
            }
        }
    };

    List* Find(std::type_index type) {
        auto found = lists.find(type);
        return found == lists.end() ? nullptr : &found->second;
    }

    void Remove(std::type_index type, Entry* entry) {
        entry->alive = false;
        List* list = Find(type);
        if (list->depth > 0) list->dirty = true;
        else std::erase_if(list->entries, [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
    }

    std::unordered_map<std::type_index, List> lists;
    std::uint64_t nextSequence = 0;
};

EventBus::EventBus() : channels(std::make_shared<Channels>()) {}

rx::Subscription EventBus::Add(std::type_index type, rx::Observer<EventPtr> observer) {
    return channels->Add(type, std::move(observer));
}

rx::Subscription EventBus::AddTo(Channels& channels, std::type_index type, rx::Observer<EventPtr> observer) {
    return channels.Add(type, std::move(observer));
}

void EventBus::Raise(EventPtr event) { channels->Raise(event); }

rx::Subscription EventBus::Subscribe(rx::Observer<EventPtr> observer) { return Add(everyRecord, std::move(observer)); }

rx::Observable<EventPtr> EventBus::AsObservable() {
    auto channels = this->channels;
    return rx::Observable<EventPtr>([channels](rx::Observer<EventPtr> observer) {
        return AddTo(*channels, everyRecord, std::move(observer));
    });
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
