#pragma once

namespace rx {

template <class T>
auto Observable<T>::Switch() const {
    static_assert(IsObservable<T>::value, "Switch needs a stream of streams");
    using U = typename IsObservable<T>::Inner;
    auto source = *this;
    return Observable<U>([source](Observer<U> downstream) {
        auto self = Subscription::Create();
        auto inner = std::make_shared<Subscription>();
        self.OnDispose([inner] { inner->Dispose(); });
        self.Add(source.Subscribe([self, inner, downstream](const Observable<U>& next) {
            if (self.IsDisposed()) return;
            inner->Dispose();
            // A fresh handle per inner stream: values of an older inner stream, even one
            // still delivering synchronously, no longer pass once a newer one arrived.
            auto current = Subscription::Create();
            *inner = current;
            current.Add(next.Subscribe([self, current, downstream](const U& value) {
                if (!self.IsDisposed() && !current.IsDisposed()) downstream(value);
            }));
        }));
        return self;
    });
}

}  // namespace rx
