#pragma once

#include "Platform/Foundation/NSObject.h"

// A pointer to an interface (a delegate, a data source) that its holder does not own. When the
// object behind it is an NSObject, the pointer becomes null once that object is freed, so a view
// that outlives its delegate never calls into freed memory. Other objects must outlive the
// holder or be taken away from it first.
template<typename Interface>
class NSWeakInterface {
public:
    NSWeakInterface() = default;
    NSWeakInterface(Interface* pointer) { *this = pointer; }
    NSWeakInterface& operator=(Interface* pointer)
    {
        m_pointer = pointer;
        NSObject* object = dynamic_cast<NSObject*>(pointer);
        m_object = object;
        m_isObject = object;
        return *this;
    }

    Interface* get() const { return m_isObject && !m_object ? nullptr : m_pointer; }
    Interface* operator->() const { return get(); }
    explicit operator bool() const { return get(); }

private:
    Interface* m_pointer { nullptr };
    WeakPtr<NSObject> m_object;
    bool m_isObject { false };
};
