#pragma once

#include <cstdint>

#include "framework/extras/Id.h"
#include "rx/Observable.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// A number that publishes its amount.
template <class T>
class IReactiveNumber {
public:
    virtual ~IReactiveNumber() = default;
    virtual void Set(T newValue) = 0;
    virtual T Current() const = 0;
    /// The current amount at once, then every change.
    virtual rx::Observable<T> ObserveAmount() const = 0;
};

using IIntReactiveNumber = IReactiveNumber<std::int32_t>;
using IFloatReactiveNumber = IReactiveNumber<float>;

/// Something of a resource kind.
class IResource {
public:
    virtual ~IResource() = default;
    virtual IdPtr Id() const = 0;
};

/// A resource with an amount.
class ICountableResource : public IResource, public IIntReactiveNumber {};

/// Changes a number by an amount.
struct ResourceExtensions {
    template <class T>
    static void Add(IReactiveNumber<T>& number, T amount) { number.Set(number.Current() + amount); }
    /// No floor: the number may go below 0.
    template <class T>
    static void Remove(IReactiveNumber<T>& number, T amount) { number.Set(number.Current() - amount); }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
