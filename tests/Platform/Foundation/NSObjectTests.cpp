/*
 * Checks the life of reference-counted objects: strong references keep them alive, weak ones are
 * cleared when they die, and misuse of the count ends the process. Destructor side effects make
 * the moment of death visible. The death tests are built only without NDEBUG or with
 * KESTROVA_SANITIZE.
 */
#include "Platform/Foundation/NSObject.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions in the caller's variable, which must outlive the object because it is held
// by reference.
struct Tracked : NSObject {
    explicit Tracked(int& deaths)
        : m_deaths(deaths)
    {
    }
    ~Tracked() override { ++m_deaths; }
    int& m_deaths;
};

struct TrackedChild : Tracked {
    using Tracked::Tracked;
};

TEST(NSObjectTests, LastReferenceFreesTheObject)
{
    int deaths = 0;
    RefPtr<Tracked> second;
    {
        Ref<Tracked> first = makeRef<Tracked>(deaths);
        EXPECT_EQ(first->retainCount(), 1u);
        second = first;
        EXPECT_EQ(first->retainCount(), 2u);
    }
    // `first` has left its scope, but `second` still holds the object.
    EXPECT_EQ(deaths, 0);
    second = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(NSObjectTests, WeakPointerClearsWhenTheObjectGoes)
{
    int deaths = 0;
    WeakPtr<Tracked> weak;
    {
        Ref<Tracked> object = makeRef<Tracked>(deaths);
        weak = object.ptr();
        WeakPtr<Tracked> copy = weak;
        EXPECT_EQ(copy.get(), object.ptr());
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(NSObjectTests, ClassNameIsTheDynamicType)
{
    int deaths = 0;
    Ref<Tracked> object = makeRef<TrackedChild>(deaths);
    // The reference is typed Tracked, so the child's name can only come from the object's runtime
    // type.
    EXPECT_EQ(object->className(), "(anonymous namespace)::TrackedChild");
    EXPECT_NE(dynamicDowncast<TrackedChild>(object), nullptr);
}

}

#if !defined(NDEBUG) || defined(KESTROVA_SANITIZE)

namespace {

// Takes a reference to itself while it is destroyed, as a handler guarding `this` would if it
// ran from a destructor.
class ProtectsItselfWhileDying : public NSObject {
public:
    ~ProtectsItselfWhileDying() override { Ref protectedThis { *this }; }
};

class ReleasesItselfWhileDying : public NSObject {
public:
    ~ReleasesItselfWhileDying() override { release(); }
};

class Plain : public NSObject { };

void releaseWhileDying() noexcept
{
    (void)makeRef<ReleasesItselfWhileDying>();
}

// A new object starts at a count of one, so two unmatched retains leave three when `owned` goes
// out of scope.
void destroyWhileReferenced() noexcept
{
    Plain owned;
    owned.retain();
    owned.retain();
}

void retainWhileDying() noexcept
{
    (void)makeRef<ProtectsItselfWhileDying>();
}

} // namespace

TEST(NSObjectDeathTest, ReferenceCountsAreCheckedOnRetainReleaseAndDestruction)
{
    // Each dying call runs in a child process, so the test itself goes on to the next one.
    EXPECT_DEATH(releaseWhileDying(), "released more often than retained");
    EXPECT_DEATH(destroyWhileReferenced(), "destroyed while still referenced \\(reference count 3\\)");
    EXPECT_DEATH(retainWhileDying(), "retained while it is being destroyed");

    // An object in its owner's storage that was lent out and given back goes quietly.
    Plain owned;
    {
        Ref lent { owned };
        EXPECT_EQ(owned.retainCount(), 2u);
    }
    // Back at one, the count a directly owned object must have when its scope ends.
    EXPECT_EQ(owned.retainCount(), 1u);
}

#endif
