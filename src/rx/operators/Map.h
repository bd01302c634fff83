/*
 * Converts each value during delivery and passes the result straight on, with the output type
 * deduced from the mapping function, stripped of references and const.
 */
#pragma once

namespace rx {

template <class T>
template <class F>
auto Observable<T>::Map(F map) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F, const T&>>;
    auto source = *this;
    return Observable<U>([source, map](Observer<U> downstream) {
        return source.Subscribe([map, downstream](const T& value) { downstream(map(value)); });
    });
}

template <class T>
Observable<Unit> Observable<T>::AsUnit() const {
    return Map([](const T&) { return Unit{}; });
}

}  // namespace rx
