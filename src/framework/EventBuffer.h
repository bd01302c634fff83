#pragma once

#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "rx/ReplaySubject.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// A replaying store of the records of one type raised on the bus from its
/// construction on (all of them, or only the last `bufferSize`).
template <class T>
class EventBuffer {
public:
    EventBuffer() : subject() { Connect(); }
    explicit EventBuffer(int bufferSize) : subject(bufferSize) { Connect(); }

    /// Each new subscriber first receives the stored records, oldest first, then every later one.
    rx::Observable<std::shared_ptr<const T>> Observe() const { return subject.AsObservable(); }
    /// Stops storing and delivering; subscribers of Observe are not told.
    void Dispose() { subscription.Dispose(); }

private:
    void Connect() {
        auto replay = subject;
        subscription = ServiceLocator::GetService<EventBus>()->AsObservable<T>().Subscribe(
            [replay](const std::shared_ptr<const T>& e) mutable { replay.OnNext(e); });
    }
    rx::ReplaySubject<std::shared_ptr<const T>> subject;
    rx::Subscription subscription;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
