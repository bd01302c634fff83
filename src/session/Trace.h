#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/IEvent.h"
#include "rx/Subscription.h"

namespace session {

/// The trace of a run: one JSON object a line, each with the frame number, the
/// frame-clock time and a kind: "event" (every record on the bus, with its type and
/// payload), "phase", "log", "money", "click", "joystick" (values a script, a bot or a
/// replay set), "finger" (a finger going down or up, as the touch layer raises it),
/// "progress" (the progress a run starts from), and on request "label" and "state"
/// (TraceSampler). Lines are written as they happen. The log is followed from
/// construction (the start-up hooks log too), the rest from Attach; every subscription
/// ends with the trace.
class Trace {
public:
    using Sink = std::function<void(const nlohmann::ordered_json& line)>;
    explicit Trace(Sink sink);
    /// A trace that writes JSON lines to `out` (text that is not UTF-8 with U+FFFD in its
    /// place); the first failed write is kept in WriteError, naming the trace `name`.
    Trace(std::ostream& out, std::string name);
    ~Trace();
    // Its subscriptions point at this very trace.
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// Follows the bus, the phase and the money (whichever services exist).
    void Attach();
    /// "<name>: <reason>" once a line could not be written (a full disk); empty until then.
    /// Nothing more is written after a failure.
    const std::string& WriteError() const { return writeError; }
    void Click(const std::string& name, const std::string& result);
    /// A record of `kind` and its fields, stamped with the frame and the time.
    void Write(nlohmann::json line);
    /// The joystick's values set by a script or a bot.
    void Joystick(float horizontal, float vertical);
    /// A finger going "down" or "up".
    void Finger(const std::string& action, int finger);

    /// The record's JSON (type and payload fields), without frame and time.
    static nlohmann::json Describe(const TavixToolbox::Runtime::TavixToolboxAssembly::IEvent& event);

private:
    Sink sink;
    std::string writeError;
    rx::Subscription subscriptions = rx::Subscription::Create();
};

}  // namespace session
