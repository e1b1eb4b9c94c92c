#pragma once

class NSObject;

// The recursive lock tied to one object: held from construction to destruction, so that it is
// given back on every way out of a scope, an exception's included. The same thread may take the
// lock of one object again while it holds it.
//
//   { NSSynchronized lock { *dictionary }; ... }
class NSSynchronized {
public:
    explicit NSSynchronized(const NSObject&);
    ~NSSynchronized();
    NSSynchronized(const NSSynchronized&) = delete;
    NSSynchronized& operator=(const NSSynchronized&) = delete;

    // Whether some scope holds the lock of the object, or waits for it, now.
    static bool isLocked(const NSObject&);

private:
    const NSObject& m_object;
};
