#include "Platform/Foundation/NSObject.h"

#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSRunLoop.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

NSObject::~NSObject()
{
    if (!m_weakControl)
        return;
    if (m_weakControl->weakCount == 0)
        delete m_weakControl;
    else
        m_weakControl->object = nullptr;
}

NSWeakControl* NSObject::weakControl() const
{
    if (!m_weakControl)
        m_weakControl = new NSWeakControl { const_cast<NSObject*>(this), 0 };
    return m_weakControl;
}

std::string NSObject::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled)
        return mangled;
    return demangled.get();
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
    NSAssertionHandler::currentHandler().handleFailureInMethod("performSelector:withObject:afterDelay:", this, __FILE__,
        __LINE__, "%@ is not a %@", className(), expectedClass);
}
