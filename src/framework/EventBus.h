#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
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
        return Add(std::type_index(typeid(T)), std::move(observer));
    }
    /// The records of exactly type `T`.
    template <class T>
    rx::Observable<std::shared_ptr<const T>> AsObservable() {
        auto channels = this->channels;
        return rx::Observable<std::shared_ptr<const T>>([channels](rx::Observer<std::shared_ptr<const T>> observer) {
            return AddTo(*channels, std::type_index(typeid(T)), [observer](const EventPtr& e) {
                observer(std::static_pointer_cast<const T>(e));
            });
        });
    }
    /// Pushes `event` to every current subscriber of its type and of every record.
    void Raise(EventPtr event);
    /// Subscribes `observer` to every record.
    rx::Subscription Subscribe(rx::Observer<EventPtr> observer);
    /// Every record, as a stream.
    rx::Observable<EventPtr> AsObservable();

private:
    friend class AppConfig;
    friend struct EventBusAccess;
    EventBus();

    class Channels;
    rx::Subscription Add(std::type_index type, rx::Observer<EventPtr> observer);
    static rx::Subscription AddTo(Channels& channels, std::type_index type, rx::Observer<EventPtr> observer);
    std::shared_ptr<Channels> channels;
};

/// Makes a bus outside start-up (tests and benchmarks).
struct EventBusAccess {
    static std::shared_ptr<EventBus> Create() { return std::shared_ptr<EventBus>(new EventBus()); }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
