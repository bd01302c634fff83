#pragma once

#include <memory>

#include "framework/extras/ReactiveNumbers.h"
#include "rx/ReactiveProperty.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// An amount of one resource kind, 0 when made. Setting the same amount publishes nothing.
class Resource : public ICountableResource {
public:
    explicit Resource(IdPtr id) : id(std::move(id)) {}

    /// A new resource for `id` set to `amount`.
    static std::shared_ptr<ICountableResource> Create(IdPtr id, std::int32_t amount);

    IdPtr Id() const override { return id; }
    void Set(std::int32_t newValue) override { amount.SetValue(newValue); }
    std::int32_t Current() const override { return amount.Value(); }
    rx::Observable<std::int32_t> ObserveAmount() const override { return amount.AsObservable(); }

    /// Equal to a resource of the same concrete type under an equal identifier (two missing
    /// identifiers count as equal).
    bool Equals(const IResource* other) const;
    /// The identifier's hash (0 without one), as the identifier hashes itself.
    std::size_t GetHashCode() const { return id ? id->GetHashCode() : 0; }

private:
    IdPtr id;
    rx::ReactiveProperty<std::int32_t> amount{0};
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
