#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/IEvent.h"
#include "rx/Observable.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

class AppConfig;

/// The one synchronous publish/subscribe channel of the process. Raise returns after
/// every subscriber has handled the record, in subscription order (typed and general
/// subscribers alike); a record raised during a delivery is delivered completely
/// first. Typed observation passes only records whose run-time type is exactly T.
/// Records are not stored: a subscriber sees only what is raised after it subscribes.
class EventBus {
public:
    /// Subscribes `observer` to the records of exactly type `T`, delivered as IEvent.
    template <class T>
    rx::Subscription Subscribe(rx::Observer<EventPtr> observer) {
        return AddTo(*channels, typeid(T), Typed::Of<T>(), false,
                     [observer](const void*, const EventPtr& e) { observer(e); });
    }
    /// The records of exactly type `T`.
    template <class T>
    rx::Observable<std::shared_ptr<const T>> AsObservable() {
        auto channels = this->channels;
        return rx::Observable<std::shared_ptr<const T>>([channels](rx::Observer<std::shared_ptr<const T>> observer) {
            return AddTo(*channels, typeid(T), Typed::Of<T>(), true, [observer](const void* typed, const EventPtr&) {
                observer(*static_cast<const std::shared_ptr<const T>*>(typed));
            });
        });
    }
    /// Pushes `event` to every current subscriber of its type and of every record.
    void Raise(EventPtr event);
    /// Subscribes `observer` to every record.
    rx::Subscription Subscribe(rx::Observer<EventPtr> observer);
    /// Every record, as a stream.
    rx::Observable<EventPtr> AsObservable();
    /// The subscribers now, typed and general (for checking that nothing is left behind).
    std::size_t SubscriberCount() const;

private:
    friend class AppConfig;
    friend struct EventBusAccess;
    EventBus();

    class Channels;
    /// Makes the typed pointer of a record once per raise, taking over the raise's handle,
    /// so that the subscribers of a type share it and no reference count is touched.
    struct Typed {
        const void* (*make)(EventPtr&& event, void* storage);
        /// The record's handle back from the typed pointer.
        EventPtr (*handle)(const void* typed);
        void (*destroy)(void* storage);
        template <class T>
        static Typed Of() {
            return {[](EventPtr&& e, void* storage) -> const void* {
                        return new (storage) std::shared_ptr<const T>(std::static_pointer_cast<const T>(std::move(e)));
                    },
                    [](const void* typed) -> EventPtr { return *static_cast<const std::shared_ptr<const T>*>(typed); },
                    [](void* storage) { static_cast<std::shared_ptr<const T>*>(storage)->~shared_ptr(); }};
        }
    };
    /// A subscriber: called with the typed pointer (null for subscribers of every record) and,
    /// unless it takes the typed pointer alone, the record.
    using Receiver = std::function<void(const void* typed, const EventPtr& event)>;
    static rx::Subscription AddTo(Channels& channels, const std::type_info& type, Typed typed, bool typedOnly,
                                  Receiver receiver);
    std::shared_ptr<Channels> channels;
};

/// Makes a bus outside start-up (tests and benchmarks).
struct EventBusAccess {
    static std::shared_ptr<EventBus> Create() { return std::shared_ptr<EventBus>(new EventBus()); }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
