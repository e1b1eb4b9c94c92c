/*
 * Checks a scope-bound lock tied to an object: constructing it takes the lock, leaving the scope
 * normally or by exception gives it back, and isLocked reports the state.
 */
#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSSynchronized.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

TEST(NSSynchronized, TheSameThreadTakesTheLockAgainAndEveryExitGivesItBack)
{
    Ref object = makeRef<NSObject>();
    Ref other = makeRef<NSObject>();
    {
        NSSynchronized outer { object };
        NSSynchronized inner { object };
        EXPECT_TRUE(NSSynchronized::isLocked(object));
        EXPECT_FALSE(NSSynchronized::isLocked(other));
    }
    EXPECT_FALSE(NSSynchronized::isLocked(object));

    EXPECT_THROW({
        NSSynchronized lock { object };
        throw std::runtime_error("passing through");
    }, std::runtime_error);
    EXPECT_FALSE(NSSynchronized::isLocked(object));
}

TEST(NSSynchronized, AnotherThreadWaitsUntilTheLockIsGivenBack)
{
    Ref object = makeRef<NSObject>();
    std::atomic<bool> entered { false };
    // Declared outside the locked scope so that join comes after the lock is given back; joining
    // inside would wait for ever on a thread that waits for the lock.
    std::thread other;
    {
        NSSynchronized lock { object };
        other = std::thread([&] {
            NSSynchronized waiting { object };
            entered = true;
        });
        // The yield only offers the other thread a turn; the check holds whether or not it has
        // reached the lock yet.
        std::this_thread::yield();
        EXPECT_FALSE(entered);
    }
    other.join();
    EXPECT_TRUE(entered);
    EXPECT_FALSE(NSSynchronized::isLocked(object));
}

}
