/*
 * Both kinds of line go out through one process-wide subject, created on first use, so Lines()
 * hands every subscriber the same stream.
 */
#include "engine/core/Log.h"

namespace engine {

namespace {
rx::Subject<LogLine>& LogSubject() {
    static rx::Subject<LogLine> subject;
    return subject;
}
}  // namespace

void Log::Info(const std::string& text) { LogSubject().OnNext(LogLine{text, false}); }
void Log::Error(const std::string& text) { LogSubject().OnNext(LogLine{text, true}); }
rx::Observable<LogLine> Log::Lines() { return LogSubject().AsObservable(); }

}  // namespace engine
