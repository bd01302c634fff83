#pragma once

#include "rx/Observable.h"

namespace rx {

/// A value that publishes its changes. A new subscriber receives the current value
/// at once, before it joins; setting an equal value publishes nothing. When a
/// subscriber sets the property during a delivery, the newer value wins: the
/// subscribers not yet reached by the older delivery receive only the newer value.
template <class T>
class ReactiveProperty {
public:
    explicit ReactiveProperty(T initial = T{}) : state(std::make_shared<State>()) { state->value = std::move(initial); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return state->value; }

    void SetValue(const T& value) {
        if (state->value == value) return;
        state->value = value;
        const auto version = ++state->version;
        const T copy = state->value;
        auto s = state;
        s->observers->Deliver(copy, [s, version] { return s->version == version; });
    }

    Subscription Subscribe(Observer<T> observer) const { return AsObservable().Subscribe(std::move(observer)); }

    Observable<T> AsObservable() const {
        auto s = state;
        return Observable<T>([s](Observer<T> observer) {
            const T current = s->value;
            observer(current);
            return s->observers->Add(std::move(observer));
        });
    }

private:
    struct State {
        T value{};
        std::uint64_t version = 0;
        std::shared_ptr<ObserverList<T>> observers = std::make_shared<ObserverList<T>>();
    };
    std::shared_ptr<State> state;
};

}  // namespace rx
