/*
 * Keeps a recursive lock for each object in use in one shared table, added by the first scope that
 * wants it and erased by the last.
 */
#include "Platform/Foundation/NSSynchronized.h"

#include <map>
#include <mutex>

namespace {

struct ObjectLock {
    std::recursive_mutex mutex;
    unsigned holds { 0 };
};

// A lock exists while some scope holds it; the table itself is guarded by its own mutex.
std::mutex& tableMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<const NSObject*, ObjectLock>& locks()
{
    static std::map<const NSObject*, ObjectLock> table;
    return table;
}

}

NSSynchronized::NSSynchronized(const NSObject& object)
    : m_object(object)
{
    ObjectLock* lock;
    {
        std::lock_guard guard { tableMutex() };
        lock = &locks()[&object];
        // Counted before waiting, so that the entry cannot be erased under a waiting thread.
        ++lock->holds;
    }
    // Taken outside the table's mutex: a thread waiting here with that mutex would block the
    // holder's destructor, which needs it to unlock.
    lock->mutex.lock();
}

NSSynchronized::~NSSynchronized()
{
    std::lock_guard guard { tableMutex() };
    auto entry = locks().find(&m_object);
    entry->second.mutex.unlock();
    if (!--entry->second.holds)
        locks().erase(entry);
}

bool NSSynchronized::isLocked(const NSObject& object)
{
    std::lock_guard guard { tableMutex() };
    return locks().count(&object);
}
