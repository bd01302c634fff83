// Cost of delivery through the reactive layer and the event bus, each against a plain
// loop over the same number of std::function callbacks in the same run. The bus is measured
// with one record type raised again and again and with twenty types alternating, each with
// ten receivers and with one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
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

constexpr int RecordTypes = 20;

template <int... N>
std::vector<EventPtr> SubscribeAll(EventBus& bus, int receivers, long& sum, std::integer_sequence<int, N...>) {
    // `receivers` subscribers for each of twenty record types.
    for (int i = 0; i < receivers; ++i)
        (bus.AsObservable<Record<N>>().Subscribe([&sum](const std::shared_ptr<const Record<N>>&) { ++sum; }), ...);
    return {std::make_shared<Record<N>>()...};
}

// Raises: range(0) receivers per type; range(1) 0 raises one type every time, 1 alternates
// through the twenty types.
void BusRaise(benchmark::State& state) {
    auto bus = EventBusAccess::Create();
    long sum = 0;
    const std::vector<EventPtr> records =
        SubscribeAll(*bus, int(state.range(0)), sum, std::make_integer_sequence<int, RecordTypes>{});
    const bool alternate = state.range(1) != 0;
    std::size_t next = 7;
    for (auto _ : state) {
        bus->Raise(records[next]);
        if (alternate) next = (next + 1) % records.size();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BusRaise)->ArgNames({"receivers", "alternating"})->Args({10, 0})->Args({10, 1})->Args({1, 0})->Args({1, 1});

// The same receivers called directly: the record's typed pointer made from its handle, as
// a raise has it, then each receiver of the record's type (alternating: the types in turn).
template <int... N>
void DirectReceivers(benchmark::State& state, std::integer_sequence<int, N...>) {
    // One delivery per type: cast once, then call that type's receivers in turn.
    std::vector<std::function<void(const EventPtr&)>> deliverType;
    long sum = 0;
    (
        [&] {
            using Typed = std::shared_ptr<const Record<N>>;
            std::vector<std::function<void(const Typed&)>> receivers;
            for (int i = 0; i < state.range(0); ++i) receivers.push_back([&sum](const Typed&) { ++sum; });
            deliverType.push_back([receivers](const EventPtr& record) {
                const Typed typed = std::static_pointer_cast<const Record<N>>(record);
                for (auto& receiver : receivers) receiver(typed);
            });
        }(),
        ...);
    const std::vector<EventPtr> records{std::make_shared<Record<N>>()...};
    const bool alternate = state.range(1) != 0;
    std::size_t next = 7;
    for (auto _ : state) {
        deliverType[next](records[next]);
        if (alternate) next = (next + 1) % records.size();
    }
    benchmark::DoNotOptimize(sum);
}

void BusReceiversDirect(benchmark::State& state) {
    DirectReceivers(state, std::make_integer_sequence<int, RecordTypes>{});
}
BENCHMARK(BusReceiversDirect)->ArgNames({"receivers", "alternating"})->Args({10, 0})->Args({10, 1})->Args({1, 0})->Args({1, 1});

// Prints each bus case as a multiple of calling its receivers directly.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                perRaise[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* receivers : {"10", "1"})
            for (const char* alternating : {"0", "1"}) {
                const std::string bus = std::string("BusRaise/receivers:") + receivers + "/alternating:" + alternating;
                const std::string direct =
                    std::string("BusReceiversDirect/receivers:") + receivers + "/alternating:" + alternating;
                if (perRaise.count(bus) && perRaise.count(direct))
                    std::printf("%-40s %.2fx direct\n", bus.c_str(), perRaise[bus] / perRaise[direct]);
            }
    }

private:
    std::map<std::string, double> perRaise;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
