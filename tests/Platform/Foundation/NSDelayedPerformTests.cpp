/*
 * Checks messages sent to an object after a delay, on a clock the test moves by hand, so no test
 * really waits. The receiver writes down what arrived and when, while counters raised in the
 * destructors show how long a target and its argument live. The tests cover delivery, cancelling,
 * ownership while a message is pending, and a method of the wrong class.
 */
#include "Platform/Foundation/NSObject.h"

#include "tests/support/ManualClockTest.h"

#include <string>
#include <vector>

namespace {

using NSDelayedPerformTests = ManualClockTest;

// The counter belongs to the test and is held by reference, so it can still be read after this
// object is gone. It must outlive the object.
class Record : public NSObject {
public:
    Record(std::string name, int& deaths)
        : m_name(std::move(name))
        , m_deaths(deaths)
    {
    }
    ~Record() override { ++m_deaths; }
    std::string m_name;
    int& m_deaths;
};

class Receiver : public NSObject {
public:
    explicit Receiver(int& deaths)
        : m_deaths(deaths)
    {
    }
    ~Receiver() override { ++m_deaths; }
    void tapEndMethod(Record* record)
    {
        // The time is the run loop's, and to_string writes six decimals, hence \"0.250000\". A
        // null argument is a valid message and is recorded as \"nothing\".
        m_received.push_back((record ? record->m_name : "nothing") + " at " + std::to_string(NSRunLoop::mainRunLoop().now()));
    }
    std::vector<std::string> m_received;
    int& m_deaths;
};

class Unrelated : public NSObject { };

TEST_F(NSDelayedPerformTests, TheMessageArrivesAfterTheDelay)
{
    int deaths = 0;
    Ref<Receiver> receiver = makeRef<Receiver>(deaths);
    Ref<Record> record = makeRef<Record>("double tap", deaths);
    receiver->performSelector(&Receiver::tapEndMethod, record.ptr(), 0.25);
    receiver->performSelector(&Receiver::tapEndMethod, nullptr, 0.5);
    // Stops just short of 0.25, where nothing may have arrived yet. The next step passes both due
    // times at once, yet each message must see its own time and not 1.2499.
    clock().advance(0.2499);
    EXPECT_TRUE(receiver->m_received.empty());
    clock().advance(1);
    EXPECT_EQ(receiver->m_received, (std::vector<std::string> { "double tap at 0.250000", "nothing at 0.500000" }));
}

TEST_F(NSDelayedPerformTests, CancellingDropsEveryPendingMessageOfTheTargetAndNoOther)
{
    int deaths = 0;
    Ref<Receiver> cancelled = makeRef<Receiver>(deaths);
    Ref<Receiver> other = makeRef<Receiver>(deaths);
    Ref<Record> record = makeRef<Record>("tap", deaths);
    cancelled->performSelector(&Receiver::tapEndMethod, record.ptr(), 0.25);
    cancelled->performSelector(&Receiver::tapEndMethod, record.ptr(), 0.75);
    other->performSelector(&Receiver::tapEndMethod, record.ptr(), 0.5);
    clock().advance(0.1);
    // Drops both messages of this target although their delays differ. The other receiver shares
    // the same argument and still gets its message at 0.5.
    NSObject::cancelPreviousPerformRequestsWithTarget(cancelled.get());
    clock().advance(1);
    EXPECT_TRUE(cancelled->m_received.empty());
    EXPECT_EQ(other->m_received, std::vector<std::string> { "tap at 0.500000" });
}

TEST_F(NSDelayedPerformTests, APendingMessageKeepsItsTargetAndArgumentAlive)
{
    int receiverDeaths = 0;
    int recordDeaths = 0;
    {
        Ref<Receiver> created = makeRef<Receiver>(receiverDeaths);
        // The record's only named owner is a temporary that ends with this statement, and the
        // receiver's ends with the block. From then on the pending message alone keeps both alive.
        created->performSelector(&Receiver::tapEndMethod, makeRef<Record>("tap", recordDeaths).ptr(), 0.25);
    }
    EXPECT_EQ(receiverDeaths, 0);
    EXPECT_EQ(recordDeaths, 0);
    // Reaching the due time exactly is enough for delivery.
    clock().advance(0.25);
    // Delivered, then both released.
    EXPECT_EQ(receiverDeaths, 1);
    EXPECT_EQ(recordDeaths, 1);
}

TEST_F(NSDelayedPerformTests, CancellingReleasesTargetAndArgument)
{
    int deaths = 0;
    // A weak pointer reaches the receiver without keeping it alive, so the test can tell when it
    // is destroyed.
    WeakPtr<Receiver> weak;
    {
        Ref<Receiver> receiver = makeRef<Receiver>(deaths);
        weak = receiver.ptr();
        receiver->performSelector(&Receiver::tapEndMethod, makeRef<Record>("tap", deaths).ptr(), 0.25);
    }
    ASSERT_TRUE(weak.get());
    // The pending message holds the last reference to the receiver, so this call destroys the very
    // object it is given. The count of 2 is the receiver and its record, which share one counter.
    NSObject::cancelPreviousPerformRequestsWithTarget(*weak.get());
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(weak.get());
}

using NSDelayedPerformDeathTest = NSDelayedPerformTests;

TEST_F(NSDelayedPerformDeathTest, AMessageForAnotherClassIsAProgrammingError)
{
    // The mismatch compiles and is found at run time. The clock is not moved here, so the check
    // must happen in performSelector itself and not on delivery; noexcept then turns the exception
    // into the end of the process.
    EXPECT_DEATH(([]() noexcept {
        Ref<Unrelated> unrelated = makeRef<Unrelated>();
        unrelated->performSelector(&Receiver::tapEndMethod, nullptr, 0.25);
    }()),
        "Assertion failure in performSelector:withObject:afterDelay:.*Unrelated is not a");
}

}
