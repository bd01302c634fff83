/*
 * Checks that the service registry is keyed by exact type, keeps the first registration and words
 * its errors as expected. A service can be registered under a type named by the caller or under
 * the run-time type of the object, and the two forms write the type's name differently in their
 * messages.
 */
#include <gtest/gtest.h>

#include "framework/ServiceLocator.h"
#include "framework/StoredSettingsPersistency.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// The virtual destructor makes the type polymorphic, so the real type of a Derived can be found
// through a pointer to Base.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

class ServiceLocatorTest : public ::testing::Test {
protected:
    // The registry is static, so it is emptied before and after each test to keep services from
    // leaking between tests.
    ServiceLocatorTest() { ServiceLocator::Reset(); }
    ~ServiceLocatorTest() override { ServiceLocator::Reset(); }
};

// Runs f and returns the text of the exception it throws, or an empty string if it returns
// normally.
template <class F>
std::string MessageOf(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(ServiceLocatorTest, LooksUpByExactTypeOnly) {
    auto derived = std::make_shared<Derived>();
    ServiceLocator::AddService<Base>(derived);
    EXPECT_EQ(ServiceLocator::GetService<Base>().get(), derived.get());
    // The object is a Derived, but it was stored under Base, and the lookup does not look at the
    // object.
    EXPECT_THROW(ServiceLocator::GetService<Derived>(), std::out_of_range);
    EXPECT_EQ(MessageOf([] { ServiceLocator::GetService<Derived>(); }), "Service type not found: Derived");
}

TEST_F(ServiceLocatorTest, SecondRegistrationFailsAndKeepsTheFirst) {
    auto first = std::make_shared<Derived>();
    ServiceLocator::AddService<Derived>(first);
    EXPECT_THROW(ServiceLocator::AddService<Derived>(std::make_shared<Derived>()), std::runtime_error);
    EXPECT_EQ(MessageOf([] { ServiceLocator::AddService<Derived>(std::make_shared<Derived>()); }),
              "Service already registered: Derived");
    // Both refused attempts brought a new object; neither may have replaced the first.
    EXPECT_EQ(ServiceLocator::GetService<Derived>(), first);
}

TEST_F(ServiceLocatorTest, RunTimeTypeFormNamesTheFullType) {
    std::shared_ptr<Base> service = std::make_shared<Derived>();
    ServiceLocator::AddServiceOfRuntimeType(service);
    // The pointer's static type is Base, but the key comes from the object, so it is found as
    // Derived.
    EXPECT_TRUE(ServiceLocator::HasService<Derived>());
    EXPECT_EQ(MessageOf([&] { ServiceLocator::AddServiceOfRuntimeType(service); }),
              "Service already registered: (anonymous namespace).Derived");
}

}  // namespace
