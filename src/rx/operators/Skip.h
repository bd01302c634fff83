/*
 * Drops the first `count` values of each subscription, which has its own counter; with 2, the
 * values 5, 6, 7 deliver only 7.
 */
#pragma once

namespace rx {

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
    auto source = *this;
    return Observable<T>([source, count](Observer<T> downstream) {
        auto skipped = std::make_shared<int>(0);
        return source.Subscribe([skipped, count, downstream](const T& value) {
            if (*skipped < count) {
                ++*skipped;
                return;
            }
            downstream(value);
        });
    });
}

}  // namespace rx
