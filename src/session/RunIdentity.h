#pragma once

#include <filesystem>
#include <string>

namespace session {

/// What a run ran on, to tell whether a replay still plays as it was recorded.
namespace RunIdentity {

/// A digest of the running executable (every rebuild that changes it changes this); "unknown" when it cannot be read.
std::string Build();
/// A digest of every file under `root`: their paths and contents.
std::string Assets(const std::filesystem::path& root);

}  // namespace RunIdentity

}  // namespace session
