#pragma once

namespace rx {

template <class T>
Observable<T> Observable<T>::Take(int count) const {
    auto source = *this;
    return Observable<T>([source, count](Observer<T> downstream) {
        auto self = Subscription::Create();
        if (count <= 0) {
            self.Dispose();
            return self;
        }
        auto remaining = std::make_shared<int>(count);
        self.Add(source.Subscribe([self, remaining, downstream](const T& value) {
            if (self.IsDisposed()) return;
            // End before delivering, so a value pushed back from downstream is not taken twice.
            if (--*remaining == 0) self.Dispose();
            downstream(value);
        }));
        return self;
    });
}

}  // namespace rx
