#pragma once

#include <csignal>
#include <string>

namespace session {

/// While it lives, an interrupt (Ctrl-C) or a termination request (SIGTERM) only notes that the
/// run is asked to stop, so that the run ends at a frame boundary and writes what it has; a
/// second one acts as the system would. The handlers before it come back at its end.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal that asked to stop (SIGINT or SIGTERM), 0 while none has.
    int Caught() const;
    /// "SIGINT" or "SIGTERM".
    static std::string Name(int signal);

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};

}  // namespace session
