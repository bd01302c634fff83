#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Which tags pass, usually a field of an authored component. A disabled filter lets every
/// tag pass; an enabled one only the listed tags (exact, case-sensitive).
class TagFilter : public engine::Reflectable {
public:
    bool EnableFilter = false;

    const std::vector<std::string>& TargetTags() const { return targetTags; }
    bool Contains(const std::string& tag) const;
    /// Appends, duplicates included.
    void Add(const std::string& tag) { targetTags.push_back(tag); }
    /// Removes the first equal tag, if any.
    void Remove(const std::string& tag);

    void Reflect(engine::FieldVisitor& fields) override { fields("EnableFilter", EnableFilter)("targetTags", targetTags); }

private:
    std::vector<std::string> targetTags;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
