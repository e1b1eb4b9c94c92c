#include "Platform/Foundation/NSObject.h"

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
