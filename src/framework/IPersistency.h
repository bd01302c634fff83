#pragma once

#include <string>

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Keeps small values between runs under text keys.
class IPersistency {
public:
    virtual ~IPersistency() = default;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
