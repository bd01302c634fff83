#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "rx/ObserverList.h"
#include "rx/Subscription.h"
#include "rx/Unit.h"

namespace rx {

template <class T>
class Observable;

template <class T>
struct IsObservable : std::false_type {};
template <class T>
struct IsObservable<Observable<T>> : std::true_type {
    using Inner = T;
};

/// A stream of values. Cold: nothing happens until Subscribe; every subscriber gets
/// its own chain. Delivery is synchronous; operators that wait use the frame clock
/// of FrameScheduler::Current(). Streams here never complete or fail on their own:
/// a chain ends when its subscription is disposed or an operator (Take, First,
/// TakeUntil, TakeWhile) ends it.
template <class T>
class Observable {
public:
    using Value = T;
    using SubscribeFunction = std::function<Subscription(Observer<T>)>;

    explicit Observable(SubscribeFunction subscribe) : subscribeFunction(std::move(subscribe)) {}

    /// Starts the chain; `observer` is called for every value until the handle is disposed.
    Subscription Subscribe(Observer<T> observer) const { return subscribeFunction(std::move(observer)); }
    /// Starts the chain for its side effects only.
    Subscription Subscribe() const {
        return Subscribe([](const T&) {});
    }

    // Operators, one per file under rx/operators/.

    /// Passes the values for which `predicate` holds.
    Observable<T> Filter(std::function<bool(const T&)> predicate) const;
    /// Turns each value into `map(value)`.
    template <class F>
    auto Map(F map) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>>;
    /// Each value as an empty value.
    Observable<Unit> AsUnit() const;
    /// Values of this stream and of `other`, as they come.
    Observable<T> Merge(Observable<T> other) const;
    /// Values until `other` delivers its first value; that value ends the chain at once.
    template <class U>
    Observable<T> TakeUntil(Observable<U> other) const;
    /// The first `count` values, then the chain ends.
    Observable<T> Take(int count) const;
    /// Values while `predicate` holds; the first value that fails ends the chain unseen.
    Observable<T> TakeWhile(std::function<bool(const T&)> predicate) const;
    /// Drops the first `count` values.
    Observable<T> Skip(int count) const;
    /// The first value, then the chain ends.
    Observable<T> First() const { return Take(1); }
    /// The first value for which `predicate` holds, then the chain ends.
    Observable<T> First(std::function<bool(const T&)> predicate) const { return Filter(std::move(predicate)).Take(1); }
    /// For a stream of streams: follows the latest inner stream, ending the previous one.
    auto Switch() const;
    /// The newest value, once `seconds` have passed without a newer one.
    Observable<T> Throttle(double seconds) const;
    /// A value passes and opens a window of `seconds` in which the others are dropped.
    Observable<T> ThrottleFirst(double seconds) const;
    /// Each value `seconds` after it was pushed, in push order.
    Observable<T> Delay(double seconds) const;
    /// Each value in the update step `frames` frames after it was pushed.
    Observable<T> DelayFrame(int frames) const;
    /// Calls `effect` on each value before passing it on.
    Observable<T> Do(std::function<void(const T&)> effect) const;

private:
    SubscribeFunction subscribeFunction;
};

/// An observable that never delivers anything.
template <class T>
Observable<T> Never() {
    return Observable<T>([](Observer<T>) { return Subscription::Create(); });
}

/// An observable that delivers `value` at once to each subscriber.
template <class T>
Observable<T> Return(T value) {
    return Observable<T>([value](Observer<T> observer) {
        observer(value);
        return Subscription();
    });
}

}  // namespace rx

#include "rx/operators/Delay.h"
#include "rx/operators/Do.h"
#include "rx/operators/Filter.h"
#include "rx/operators/Map.h"
#include "rx/operators/Merge.h"
#include "rx/operators/Skip.h"
#include "rx/operators/Switch.h"
#include "rx/operators/Take.h"
#include "rx/operators/TakeUntil.h"
#include "rx/operators/TakeWhile.h"
#include "rx/operators/Throttle.h"
