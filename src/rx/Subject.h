#pragma once

#include "rx/Observable.h"

namespace rx {

/// A stream that code pushes values into. OnNext delivers to every current
/// subscriber before it returns, in subscription order; a value pushed during a
/// delivery is delivered completely first (depth first).
template <class T>
class Subject {
public:
    Subject() : observers(std::make_shared<ObserverList<T>>()) {}

    void OnNext(const T& value) {
        const T copy = value;  // the delivery owns its value, whatever the caller does with its own
        observers->Deliver(copy);
    }

    Subscription Subscribe(Observer<T> observer) const { return observers->Add(std::move(observer)); }

    Observable<T> AsObservable() const {
        auto list = observers;
        return Observable<T>([list](Observer<T> observer) { return list->Add(std::move(observer)); });
    }

    bool HasObservers() const { return !observers->Empty(); }

private:
    std::shared_ptr<ObserverList<T>> observers;
};

}  // namespace rx
