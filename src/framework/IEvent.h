#pragma once

#include <memory>

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Marks objects that raise events under their own name.
class IEventSender {
public:
    virtual ~IEventSender() = default;
};

/// An event record on the bus. Records are made for one raise and not changed afterwards.
class IEvent {
public:
    virtual ~IEvent() = default;
    /// The object that raised the record; may be null.
    virtual IEventSender* Sender() const = 0;
};

using EventPtr = std::shared_ptr<const IEvent>;

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
