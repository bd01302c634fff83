#include "framework/EventBus.h"

#include <optional>

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

namespace {
const std::type_index everyRecord(typeid(void));
}

// One subscriber list per record type plus one for every record. A raise walks the
// record's own list and the general list together, by subscription number, so the
// order is that of subscription across both; only subscribers of that type are called.
class EventBus::Channels : public std::enable_shared_from_this<EventBus::Channels> {
public:
    rx::Subscription Add(std::type_index type, std::optional<Typed> typed, Receiver receiver) {
        List& list = type == everyRecord ? general : FindOrAdd(type);
        if (typed) list.typed = typed;
        list.entries.push_back(std::make_unique<Entry>(Entry{nextSequence++, std::move(receiver), true}));
        Entry* entry = list.entries.back().get();
        std::weak_ptr<Channels> weak = shared_from_this();
        return rx::Subscription::FromAction([weak, type, entry] {
            if (auto self = weak.lock()) self->Remove(type, entry);
        });
    }

    void Raise(const EventPtr& event) {
        const IEvent& record = *event;
        List* typed = Find(std::type_index(typeid(record)));
        if (typed && typed->entries.empty()) typed = nullptr;
        Walking a(typed), b(&general);
        alignas(EventPtr) unsigned char storage[sizeof(EventPtr)];
        const void* typedRecord = typed ? typed->typed->make(event, storage) : nullptr;
        struct Release {
            List* list;
            void* storage;
            ~Release() {
                if (list) list->typed->destroy(storage);
            }
        } release{typed, storage};
        const std::size_t typedCount = typed ? typed->entries.size() : 0;
        const std::size_t generalCount = general.entries.size();
        std::size_t i = 0, j = 0;
        while (i < typedCount || j < generalCount) {
            const bool takeTyped =
                j >= generalCount || (i < typedCount && typed->entries[i]->sequence < general.entries[j]->sequence);
            Entry* next = takeTyped ? typed->entries[i++].get() : general.entries[j++].get();
            if (next->alive) next->receiver(takeTyped ? typedRecord : nullptr, event);
        }
    }

private:
    struct Entry {
        std::uint64_t sequence;
        Receiver receiver;
        bool alive;
    };
    struct List {
        std::vector<std::unique_ptr<Entry>> entries;
        std::optional<Typed> typed;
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

    // Few record types exist, and raises often repeat a type: a short list with a
    // one-entry memory beats hashing the type's name on every raise.
    List* Find(std::type_index type) {
        if (last && lastType == type) return last;
        for (auto& [key, list] : lists)
            if (key == type) {
                lastType = type;
                last = list.get();
                return last;
            }
        return nullptr;
    }

    List& FindOrAdd(std::type_index type) {
        if (List* found = Find(type)) return *found;
        lists.emplace_back(type, std::make_unique<List>());
        return *lists.back().second;
    }

    void Remove(std::type_index type, Entry* entry) {
        entry->alive = false;
        List* list = type == everyRecord ? &general : Find(type);
        if (list->depth > 0) list->dirty = true;
        else std::erase_if(list->entries, [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
    }

    List general;
    std::vector<std::pair<std::type_index, std::unique_ptr<List>>> lists;
    std::type_index lastType{typeid(void)};
    List* last = nullptr;
    std::uint64_t nextSequence = 0;
};

EventBus::EventBus() : channels(std::make_shared<Channels>()) {}

rx::Subscription EventBus::AddTo(Channels& channels, std::type_index type, Typed typed, Receiver receiver) {
    return channels.Add(type, typed, std::move(receiver));
}

void EventBus::Raise(EventPtr event) { channels->Raise(event); }

rx::Subscription EventBus::Subscribe(rx::Observer<EventPtr> observer) {
    return channels->Add(everyRecord, std::nullopt, [observer](const void*, const EventPtr& e) { observer(e); });
}

rx::Observable<EventPtr> EventBus::AsObservable() {
    auto channels = this->channels;
    return rx::Observable<EventPtr>([channels](rx::Observer<EventPtr> observer) {
        return channels->Add(everyRecord, std::nullopt, [observer](const void*, const EventPtr& e) { observer(e); });
    });
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
