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
/// payload), "phase", "log", "money", "click", "joystick" and "finger". Lines are written as they happen.
class Trace {
public:
    using Sink = std::function<void(const nlohmann::ordered_json& line)>;
    explicit Trace(Sink sink) : sink(std::move(sink)) {}
    /// A trace that writes JSON lines to `out`.
    static Trace ToStream(std::ostream& out);

    /// Follows the bus, the log, the phase and the money (whichever services exist).
    void Attach();
    void Click(const std::string& name, const std::string& result);
    /// The joystick's values set by a script or a bot.
    void Joystick(float horizontal, float vertical);
    /// A scripted or bot finger going "down" or "up".
    void Finger(const std::string& action, int finger);

    /// The record's JSON (type and payload fields), without frame and time.
    static nlohmann::json Describe(const TavixToolbox::Runtime::TavixToolboxAssembly::IEvent& event);

private:
    void Write(nlohmann::json line);
    Sink sink;
    rx::Subscription subscriptions = rx::Subscription::Create();
};

}  // namespace session
