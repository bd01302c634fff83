#include "framework/EventBus.h"

#include <optional>

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

// One subscriber list per record type plus one for every record. A raise walks the
// record's own list and the general list together, by subscription number, so the
// order is that of subscription across both; only subscribers of that type are called.
class EventBus::Channels : public std::enable_shared_from_this<EventBus::Channels> {
public:
    rx::Subscription Add(const std::type_info* type, std::optional<Typed> typed, bool typedOnly, Receiver receiver) {
        List& list = type ? FindOrAdd(*type) : general;
        if (typed) list.typed = typed;
        list.entries.push_back(std::make_unique<Entry>(Entry{nextSequence++, std::move(receiver), true, typedOnly}));
        Entry* entry = list.entries.back().get();
        std::weak_ptr<Channels> weak = shared_from_this();
        return rx::Subscription::FromAction([weak, list = &list, entry] {
            if (auto self = weak.lock()) self->Remove(*list, entry);
        });
    }

    std::size_t Count() const {
        std::size_t alive = 0;
        for (const List* list : AllLists())
            for (const auto& entry : list->entries) alive += entry->alive;
        return alive;
    }

    void Raise(EventPtr event) {
        const IEvent& record = *event;
        List* typed = Find(typeid(record));
        if (typed && typed->entries.empty()) typed = nullptr;
        Walking a(typed), b(&general);
        alignas(EventPtr) unsigned char storage[sizeof(EventPtr)];
        // The typed pointer takes the raise's handle; a subscriber that wants the record
        // as IEvent gets a handle made back from it, once.
        const void* typedRecord = typed ? typed->typed->make(std::move(event), storage) : nullptr;
        struct Release {
            List* list;
            void* storage;
            ~Release() {
                if (list) list->typed->destroy(storage);
            }
        } release{typed, storage};
        auto recordHandle = [&]() -> const EventPtr& {
            if (!event) event = typed->typed->handle(typedRecord);
            return event;
        };
        const std::size_t typedCount = typed ? typed->entries.size() : 0;
        const std::size_t generalCount = general.entries.size();
        std::size_t i = 0, j = 0;
        while (i < typedCount || j < generalCount) {
            const bool takeTyped =
                j >= generalCount || (i < typedCount && typed->entries[i]->sequence < general.entries[j]->sequence);
            Entry* next = takeTyped ? typed->entries[i++].get() : general.entries[j++].get();
            if (!next->alive) continue;
            if (takeTyped && next->typedOnly)
                next->receiver(typedRecord, Empty());
            else
                next->receiver(takeTyped ? typedRecord : nullptr, recordHandle());
        }
    }

private:
    struct Entry {
        std::uint64_t sequence;
        Receiver receiver;
        bool alive;
        bool typedOnly;  // takes the typed pointer alone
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

    static const EventPtr& Empty() {
        static const EventPtr none;
        return none;
    }

    // Few record types exist, and raises often repeat a type. Type identities are compared
    // by address first: the same type nearly always has one, and comparing names of
    // different types costs a string comparison. Each address seen is remembered with
    // its list (or none), so a raise usually costs a short scan of addresses.
    List* Find(const std::type_info& type) {
        for (auto& [address, list] : seen)
            if (address == &type) return list;
        List* found = nullptr;
        for (auto& [key, list] : lists)
            if (key == std::type_index(type)) found = list.get();
        seen.emplace_back(&type, found);
        return found;
    }

    List& FindOrAdd(const std::type_info& type) {
        if (List* found = Find(type)) return *found;
        lists.emplace_back(std::type_index(type), std::make_unique<List>());
        seen.clear();  // an address remembered without a list may have one now
        return *lists.back().second;
    }

    std::vector<const List*> AllLists() const {
        std::vector<const List*> all{&general};
        for (const auto& [type, list] : lists) all.push_back(list.get());
        return all;
    }

    void Remove(List& list, Entry* entry) {
        entry->alive = false;
        if (list.depth > 0) list.dirty = true;
        else std::erase_if(list.entries, [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
    }

    List general;
    std::vector<std::pair<std::type_index, std::unique_ptr<List>>> lists;  // never removed
    std::vector<std::pair<const std::type_info*, List*>> seen;
    std::uint64_t nextSequence = 0;
};

EventBus::EventBus() : channels(std::make_shared<Channels>()) {}

rx::Subscription EventBus::AddTo(Channels& channels, const std::type_info& type, Typed typed, bool typedOnly,
                                 Receiver receiver) {
    return channels.Add(&type, typed, typedOnly, std::move(receiver));
}

void EventBus::Raise(EventPtr event) { channels->Raise(std::move(event)); }

rx::Subscription EventBus::Subscribe(rx::Observer<EventPtr> observer) {
    return channels->Add(nullptr, std::nullopt, false, [observer](const void*, const EventPtr& e) { observer(e); });
}

std::size_t EventBus::SubscriberCount() const { return channels->Count(); }

rx::Observable<EventPtr> EventBus::AsObservable() {
    auto channels = this->channels;
    return rx::Observable<EventPtr>([channels](rx::Observer<EventPtr> observer) {
        return channels->Add(nullptr, std::nullopt, false, [observer](const void*, const EventPtr& e) { observer(e); });
    });
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
