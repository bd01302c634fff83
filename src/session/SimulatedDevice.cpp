/*
 * Turns a device name into its SimDevice value and lists the accepted names, both from one table,
 * so a row added there reaches both functions.
 */
#include "session/SimulatedDevice.h"

#include <utility>

namespace session {

namespace {

using Device = TavixToolbox::Runtime::TavixToolboxAssembly::TavixSafeArea::SimDevice;

constexpr std::pair<const char*, Device> devices[] = {{"iPhoneX", Device::iPhoneX},
                                                      {"iPhoneXsMax", Device::iPhoneXsMax},
                                                      {"Pixel3XL_LSL", Device::Pixel3XL_LSL},
                                                      {"Pixel3XL_LSR", Device::Pixel3XL_LSR}};

}  // namespace

// Matches the whole name, case included: "iphonex" gives nullopt.
std::optional<Device> SimulatedDeviceNamed(const std::string& name) {
    for (const auto& [deviceName, device] : devices)
        if (name == deviceName) return device;
    return std::nullopt;
}

std::string SimulatedDeviceNames() {
    std::string names;
    // The separator precedes each name: none at i = 0, " or " at the last index, ", " between,
    // giving "iPhoneX, iPhoneXsMax, Pixel3XL_LSL or Pixel3XL_LSR".
    for (std::size_t i = 0; i < std::size(devices); ++i)
        names += (i == 0 ? "" : i + 1 == std::size(devices) ? " or " : ", ") + std::string(devices[i].first);
    return names;
}

}  // namespace session
