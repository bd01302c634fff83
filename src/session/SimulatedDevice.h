#pragma once

#include <optional>
#include <string>

#include "framework/extras/TavixSafeArea.h"

namespace session {

/// The phone `name` names for --simulate-device and a replay's `device` line, or none.
std::optional<TavixToolbox::Runtime::TavixToolboxAssembly::TavixSafeArea::SimDevice> SimulatedDeviceNamed(const std::string& name);
/// The names it takes, for messages: "iPhoneX, iPhoneXsMax, Pixel3XL_LSL or Pixel3XL_LSR".
std::string SimulatedDeviceNames();

}  // namespace session
