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
/// A digest of the contents of the file at `path`, 16 hexadecimal digits; all zeros when it cannot be read.
std::string File(const std::filesystem::path& path);

}  // namespace RunIdentity

}  // namespace session
