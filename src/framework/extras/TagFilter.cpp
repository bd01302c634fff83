/*
 * Looks tags up by linear search; Remove takes out one occurrence, so a tag added twice is still
 * listed after one call.
 */
#include "framework/extras/TagFilter.h"

#include <algorithm>

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

bool TagFilter::Contains(const std::string& tag) const {
    return !EnableFilter || std::find(targetTags.begin(), targetTags.end(), tag) != targetTags.end();
}

void TagFilter::Remove(const std::string& tag) {
    if (auto found = std::find(targetTags.begin(), targetTags.end(), tag); found != targetTags.end()) targetTags.erase(found);
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
