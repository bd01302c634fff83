#pragma once

#include "rx/Subscription.h"

namespace testing_support {

/// Ends every subscription bound to it (`.AddTo(scope)`) when it goes out of scope.
/// Declared after the locals a handler captures, it ends the handler before them.
class SubscriptionScope : public rx::ILifetime {
public:
    SubscriptionScope() = default;
    SubscriptionScope(const SubscriptionScope&) = delete;
    SubscriptionScope& operator=(const SubscriptionScope&) = delete;
    ~SubscriptionScope() override { all.Dispose(); }

    void Bind(const rx::Subscription& subscription) override { all.Add(subscription); }

private:
    rx::Subscription all = rx::Subscription::Create();
};

}  // namespace testing_support
