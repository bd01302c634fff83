/*
 * Forwards the values of both streams through one guarded observer; disposing the single
 * subscription it returns silences both, even in the middle of a delivery.
 */
#pragma once

namespace rx {

template <class T>
Observable<T> Observable<T>::Merge(Observable<T> other) const {
    auto source = *this;
    return Observable<T>([source, other](Observer<T> downstream) {
        auto self = Subscription::Create();
        auto guarded = [self, downstream](const T& value) {
            if (!self.IsDisposed()) downstream(value);
        };
        self.Add(source.Subscribe(guarded));
        self.Add(other.Subscribe(guarded));
        return self;
    });
}

}  // namespace rx
