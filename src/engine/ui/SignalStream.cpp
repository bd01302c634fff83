/*
 * Creates channels on demand and holds each behind its own pointer, so returned references survive
 * later insertions.
 */
#include "engine/ui/SignalStream.h"

#include <map>
#include <memory>

namespace engine {

SignalStream& SignalStream::Get(const std::string& name) {
    static std::map<std::string, std::unique_ptr<SignalStream>> channels;
    auto& channel = channels[name];
    if (!channel) channel = std::make_unique<SignalStream>(name);
    return *channel;
}

}  // namespace engine
