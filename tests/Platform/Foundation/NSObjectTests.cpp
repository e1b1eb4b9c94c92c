#include "Platform/Foundation/NSObject.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(object->className(), "(anonymous namespace)::TrackedChild");
    EXPECT_NE(dynamicDowncast<TrackedChild>(object), nullptr);
}

}
