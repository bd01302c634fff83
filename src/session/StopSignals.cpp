#include "session/StopSignals.h"

#include <utility>

namespace session {

namespace {

volatile std::sig_atomic_t caught = 0;

// Only a flag: nothing else is safe to do inside a signal handler.
extern "C" void Note(int signal) { caught = signal; }

}  // namespace

StopSignals::StopSignals() {
    caught = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Interrupted writes go on (a trace on a pipe); the handler serves once, then the default ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    // A signal ignored by whoever started the run (Ctrl-C of a shell's background job) stays ignored.
    for (auto [signal, previous] : {std::pair{SIGINT, &previousInterrupt}, std::pair{SIGTERM, &previousTerminate}}) {
        sigaction(signal, nullptr, previous);
        if (previous->sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

int StopSignals::Caught() const { return caught; }

std::string StopSignals::Name(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : std::to_string(signal); }

}  // namespace session
