#pragma once

#include <deque>
#include <optional>

#include "rx/Subject.h"

namespace rx {

/// A subject that stores the values pushed into it (all of them, or only the last
/// `bufferSize`) and hands the stored ones to each new subscriber, oldest first,
/// before it joins.
template <class T>
class ReplaySubject {
public:
    ReplaySubject() : state(std::make_shared<State>()) {}
    explicit ReplaySubject(int bufferSize) : state(std::make_shared<State>()) { state->limit = bufferSize; }

    void OnNext(const T& value) {
        state->buffer.push_back(value);
        if (state->limit && static_cast<int>(state->buffer.size()) > *state->limit) state->buffer.pop_front();
        state->live.OnNext(value);
    }

    Subscription Subscribe(Observer<T> observer) const { return AsObservable().Subscribe(std::move(observer)); }

    Observable<T> AsObservable() const {
        auto s = state;
        return Observable<T>([s](Observer<T> observer) {
            const auto replay = s->buffer;  // what a replayed observer pushes back is not replayed to it
            for (const auto& value : replay) observer(value);
            return s->live.Subscribe(std::move(observer));
        });
    }

private:
    struct State {
        std::deque<T> buffer;
        std::optional<int> limit;
        Subject<T> live;
    };
    std::shared_ptr<State> state;
};

}  // namespace rx
