/*
 * Ends an object's life, reports misuse of its reference count, names its dynamic type and passes
 * delayed messages to the main run loop, keyed by their target.
 */
#include "Platform/Foundation/NSObject.h"

#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSRunLoop.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

NSObject::~NSObject()
{
    // 0: the last release; 1: an object that lived in its owner's storage and was never shared.
    // More means someone still holds a reference that is about to dangle.
    if (checksReferenceCounts && m_retainCount > 1)
        failReferenceCount("destroyed while still referenced");
    // With no weak pointers left, nobody else can reach the block. Otherwise clearing `object`
    // makes every WeakPtr read null, and the last of them deletes the block.
    if (!m_weakControl)
        return;
    if (m_weakControl->weakCount == 0)
        delete m_weakControl;
    else
        m_weakControl->object = nullptr;
}

NSWeakControl* NSObject::weakControl() const
{
    // Made on the first request, so an object without weak pointers costs one null pointer.
    if (!m_weakControl)
        m_weakControl = new NSWeakControl { const_cast<NSObject*>(this), 0 };
    return m_weakControl;
}

std::string NSObject::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to go back through free; the returned
    // string is a copy.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled)
        return mangled;
    return demangled.get();
}

void NSObject::failReferenceCount(const char* what) const
{
    NSAssertionFailureInMethod("retainCount", this, "%@ %@ (reference count %i)", className(), std::string(what), static_cast<int>(m_retainCount));
}

void NSObject::schedulePerform(std::function<void()> message, double delay)
{
    NSRunLoop::mainRunLoop().scheduleAfter(delay, std::move(message), this);
}

void NSObject::cancelPreviousPerformRequestsWithTarget(NSObject& target)
{
    NSRunLoop::mainRunLoop().cancelAll(&target);
}

void NSObject::failPerformOnWrongClass(const char* expectedClass) const
{
    NSAssertionFailureInMethod("performSelector:withObject:afterDelay:", this, "%@ is not a %@", className(), expectedClass);
}
