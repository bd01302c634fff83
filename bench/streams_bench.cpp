// Cost of delivery through the reactive layer and the event bus, each against a plain
// loop over the same number of std::function callbacks in the same run.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "framework/EventBus.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

void SubjectPush(benchmark::State& state) {
    rx::Subject<int> subject;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) subject.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) subject.OnNext(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(SubjectPush)->Arg(1)->Arg(10)->Arg(100);

void PlainCallbacks(benchmark::State& state) {
    std::vector<std::function<void(const int&)>> callbacks;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) callbacks.push_back([&sum](int v) { sum += v; });
    for (auto _ : state)
        for (auto& callback : callbacks) callback(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(PlainCallbacks)->Arg(1)->Arg(10)->Arg(100);

void ReactivePropertySet(benchmark::State& state) {
    rx::ReactiveProperty<int> property(0);
    long sum = 0;
    for (int i = 0; i < 10; ++i) property.Subscribe([&sum](int v) { sum += v; });
    int value = 0;
    for (auto _ : state) property.SetValue(++value);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(ReactivePropertySet);

template <int N>
struct Record : IEvent {
    IEventSender* Sender() const override { return nullptr; }
};

template <int... N>
void SubscribeAll(EventBus& bus, long& sum, std::integer_sequence<int, N...>) {
    // Ten subscribers for each of twenty record types: 200 in all.
    for (int i = 0; i < 10; ++i)
        (bus.AsObservable<Record<N>>().Subscribe([&sum](const std::shared_ptr<const Record<N>>&) { ++sum; }), ...);
}

void BusRaise(benchmark::State& state) {
    auto bus = EventBusAccess::Create();
    long sum = 0;
    SubscribeAll(*bus, sum, std::make_integer_sequence<int, 20>{});
    const EventPtr record = std::make_shared<Record<7>>();
    for (auto _ : state) bus->Raise(record);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BusRaise);

// The ten subscribers that receive the record, called directly.
void BusReceiversDirect(benchmark::State& state) {
    std::vector<std::function<void(const EventPtr&)>> callbacks;
    long sum = 0;
    for (int i = 0; i < 10; ++i) callbacks.push_back([&sum](const EventPtr&) { ++sum; });
    const EventPtr record = std::make_shared<Record<7>>();
    for (auto _ : state)
        for (auto& callback : callbacks) callback(record);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BusReceiversDirect);

}  // namespace

BENCHMARK_MAIN();
