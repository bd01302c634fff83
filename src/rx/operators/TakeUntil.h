#pragma once

namespace rx {

template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(Observable<U> other) const {
    auto source = *this;
    return Observable<T>([source, other](Observer<T> downstream) {
        auto self = Subscription::Create();
        // The stop signal is subscribed first: one that fires at once ends the chain before it starts.
        self.Add(other.Take(1).Subscribe([self](const U&) { self.Dispose(); }));
        if (self.IsDisposed()) return self;
        self.Add(source.Subscribe([self, downstream](const T& value) {
            if (!self.IsDisposed()) downstream(value);
        }));
        return self;
    });
}

}  // namespace rx
