#pragma once

#include "session/Options.h"

namespace session {

/// Checks, before a run starts, the files it will write: the trace, the report, the replay to
/// record, the screenshot, and the folder of the kept progress. An output may not be one of the
/// run's inputs (the script, the replay, the kept progress) nor another output (compared as the
/// files they name, through links and spellings of the path); it goes into a folder that exists
/// and takes new files, and is not itself a folder; the profile is a folder, not a file. Throws
/// std::invalid_argument with a one-line message naming the option and the file.
void CheckOutputPaths(const Options& options);

}  // namespace session
