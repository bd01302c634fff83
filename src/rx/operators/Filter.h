/*
 * Tests each value as it arrives and forwards it synchronously, unchanged, only when the predicate
 * returns true.
 */
#pragma once

namespace rx {

template <class T>
Observable<T> Observable<T>::Filter(std::function<bool(const T&)> predicate) const {
    auto source = *this;
    return Observable<T>([source, predicate](Observer<T> downstream) {
        return source.Subscribe([predicate, downstream](const T& value) {
            if (predicate(value)) downstream(value);
        });
    });
}

}  // namespace rx
