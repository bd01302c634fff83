/*
 * Ends the subscription at the first value that fails the predicate and drops it; with "below 3",
 * the values 1, 5, 2 deliver only 1.
 */
#pragma once

namespace rx {

template <class T>
Observable<T> Observable<T>::TakeWhile(std::function<bool(const T&)> predicate) const {
    auto source = *this;
    return Observable<T>([source, predicate](Observer<T> downstream) {
        auto self = Subscription::Create();
        self.Add(source.Subscribe([self, predicate, downstream](const T& value) {
            if (self.IsDisposed()) return;
            if (!predicate(value)) {
                self.Dispose();
                return;
            }
            downstream(value);
        }));
        return self;
    });
}

}  // namespace rx
