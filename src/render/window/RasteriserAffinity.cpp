/*
 * Pins the worker threads of a software rasteriser to processors on Linux and does nothing
 * elsewhere. Apply reads this process's threads and allowed processors, lets Plan pair them, and
 * sets each pair's affinity. Plan touches no system state, and an empty list from either reader
 * makes it return no pins.
 */
#include "render/window/RasteriserAffinity.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dirent.h>
#include <sched.h>

#include <fstream>
#endif

namespace render {

namespace {

constexpr std::string_view WorkerPrefix = "llvmpipe-";

/// The N of a worker named "llvmpipe-N", or -1 for any other thread.
int WorkerIndex(const std::string& name) {
    if (name.compare(0, WorkerPrefix.size(), WorkerPrefix) != 0 || name.size() == WorkerPrefix.size()) return -1;
    int index = 0;
    for (std::size_t i = WorkerPrefix.size(); i < name.size(); ++i) {
        // Testing the index before it grows keeps it within 99999: "12345" passes, while a sixth
        // digit after "10000" gives -1.
        if (name[i] < '0' || name[i] > '9' || index > 9999) return -1;
        index = index * 10 + (name[i] - '0');
    }
    return index;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
std::vector<RasteriserAffinity::Thread> ThisProcessThreads() {
    std::vector<RasteriserAffinity::Thread> threads;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return threads;
    while (const dirent* entry = readdir(tasks)) {
        // The entries "." and ".." turn into 0 and are skipped.
        const int id = std::atoi(entry->d_name);
        if (id <= 0) continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        // A thread that ended since it was listed has no name to read and is left out.
        if (std::getline(comm, name)) threads.push_back({id, name});
    }
    closedir(tasks);
    return threads;
}

std::vector<int> AllowedProcessors() {
    std::vector<int> processors;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) processors.push_back(cpu);
    return processors;
}
#endif

}  // namespace

std::vector<RasteriserAffinity::Pin> RasteriserAffinity::Plan(const std::vector<Thread>& threads, const std::vector<int>& processors) {
    std::vector<std::pair<int, int>> workers;  // index, thread id
    for (const Thread& thread : threads) {
        const int index = WorkerIndex(thread.name);
        if (index >= 0) workers.emplace_back(index, thread.id);
    }
    std::vector<Pin> pins;
    if (processors.empty() || processors.size() > MostProcessors || workers.size() < processors.size()) return pins;
    std::sort(workers.begin(), workers.end());
    // The place in sorted order counts, not the number in the name: workers 0, 1 and 2 on
    // processors 2 and 5 get 2, 5 and 2.
    for (std::size_t i = 0; i < workers.size(); ++i) pins.push_back({workers[i].second, processors[i % processors.size()]});
    return pins;
}

int RasteriserAffinity::Apply() {
    const char* setting = std::getenv("HOLE_RASTERISER_AFFINITY");
    if (setting && std::strcmp(setting, "off") == 0) return 0;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    int pinned = 0;
    for (const Pin& pin : Plan(ThisProcessThreads(), AllowedProcessors())) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(pin.processor, &one);
        // A thread that cannot be pinned is just not counted.
        if (sched_setaffinity(pin.thread, sizeof one, &one) == 0) ++pinned;
    }
    return pinned;
#else
    return 0;
#endif
}

}  // namespace render
