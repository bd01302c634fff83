#pragma once

#include <string>

#include "rx/Subject.h"

namespace engine {

/// One line of the engine's log.
struct LogLine {
    std::string text;
    bool isError = false;
};

/// The engine's log: plain lines, ordinary or error. Observers (the trace, the
/// console) subscribe to Lines(); nothing is printed by the log itself.
class Log {
public:
    static void Info(const std::string& text);
    static void Error(const std::string& text);
    static rx::Observable<LogLine> Lines();
};

}  // namespace engine
