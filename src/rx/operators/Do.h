/*
 * Runs a side effect ahead of the downstream observer; if the effect throws, that value is not
 * passed on.
 */
#pragma once

namespace rx {

template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> effect) const {
    auto source = *this;
    return Observable<T>([source, effect](Observer<T> downstream) {
        return source.Subscribe([effect, downstream](const T& value) {
            effect(value);
            downstream(value);
        });
    });
}

}  // namespace rx
