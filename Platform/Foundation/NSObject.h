/*
 * Implements the reference count and the pointers built on it. makeRef passes a new object to
 * adoptRef, which takes over its starting count of one; from then on copies of Ref and RefPtr
 * retain, moves hand the reference along, and destructors release until the last one deletes the
 * object. WeakPtr leaves that count alone and watches a control block shared with the object.
 * Delayed messages are packed as functions that hold strong references to target and argument.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

// The object model: an intrusive, single-threaded reference count.
// A new object starts with one reference, which makeRef<T>() adopts.

class NSObject;

// Shared by an object and its weak pointers; outlives the object while weak pointers remain.
struct NSWeakControl {
    // Null once the object has been destroyed.
    NSObject* object { nullptr };
    unsigned weakCount { 0 };
};

class NSObject {
public:
    NSObject() = default;
    // The count and the control block belong to one address, so objects are shared by reference
    // and not copied.
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject();

    void retain() const
    {
        // A reference taken while the object is being destroyed would free it a second time.
        if (checksReferenceCounts && m_retainCount == 0)
            failReferenceCount("retained while it is being destroyed");
        ++m_retainCount;
    }
    void release() const
    {
        if (checksReferenceCounts && m_retainCount == 0)
            failReferenceCount("released more often than retained");
        // Reaching zero deletes the object, which therefore must come from new. One that lives in
        // its owner's storage never gets here as long as retains and releases pair up: its count
        // goes from 1 to 2 and back to 1.
        if (--m_retainCount == 0)
            delete this;
    }
    unsigned retainCount() const { return m_retainCount; }

    // The demangled name of the object's dynamic type, e.g. "RootViewController".
    std::string className() const;

    NSWeakControl* weakControl() const;

    // Sends `selector` with `argument` to this object after `delay` seconds on the main run loop.
    // The pending message holds this object and the argument until it is delivered or cancelled.
    template<typename T, typename A>
    void performSelector(void (T::*selector)(A*), std::type_identity_t<A>* argument, double delay);
    // Drops every delayed message still pending for the target, and only those.
    static void cancelPreviousPerformRequestsWithTarget(NSObject& target);

private:
#if !defined(NDEBUG) || defined(KESTROVA_SANITIZE)
    // Where this is false, the conditions that use it are never met and the counts go unchecked.
    static constexpr bool checksReferenceCounts = true;
#else
    static constexpr bool checksReferenceCounts = false;
#endif
    [[noreturn]] void failReferenceCount(const char* what) const;
    void schedulePerform(std::function<void()> message, double delay);
    [[noreturn]] void failPerformOnWrongClass(const char* expectedClass) const;

    // Mutable, so that const objects can be shared as well.
    mutable unsigned m_retainCount { 1 };
    mutable NSWeakControl* m_weakControl { nullptr };
};

template<typename T> class Ref;
template<typename T> class RefPtr;

template<typename T> Ref<T> adoptRef(T&);

// A reference that is never null.
template<typename T>
class Ref {
public:
    // Adds a reference to the caller's own. A fresh object belongs in adoptRef instead: here its
    // count would become 2 with a single owner and would not return to 0.
    Ref(T& object)
        : m_ptr(&object)
    {
        m_ptr->retain();
    }
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : Ref(other.get())
    {
    }
    // A template is never the copy constructor, so copies of the same type need this overload
    // beside the converting one.
    Ref(const Ref& other)
        : Ref(other.get())
    {
    }
    // The source is left null and its destructor releases nothing, so a move does not change the
    // count.
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other)
        : m_ptr(&other.leakRef())
    {
    }
    Ref(Ref&& other)
        : m_ptr(&other.leakRef())
    {
    }
    ~Ref()
    {
        if (m_ptr)
            m_ptr->release();
    }

    Ref& operator=(const Ref& other)
    {
        // The new object is retained before the old one is released, which happens when `copy`
        // leaves scope. Assigning a Ref to itself therefore cannot drop the last reference.
        Ref copy(other);
        swap(copy);
        return *this;
    }
    Ref& operator=(Ref&& other)
    {
        Ref moved(std::move(other));
        swap(moved);
        return *this;
    }

    T& get() const { return *m_ptr; }
    T* ptr() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    operator T&() const { return *m_ptr; }

    // Gives up the reference without releasing it; the caller must now balance it. This Ref is
    // null afterwards and may only be destroyed or assigned to, since get() would dereference
    // null.
    T& leakRef()
    {
        T* ptr = std::exchange(m_ptr, nullptr);
        return *ptr;
    }
    void swap(Ref& other) { std::swap(m_ptr, other.m_ptr); }

    bool operator==(const Ref& other) const { return m_ptr == other.m_ptr; }

private:
    friend Ref adoptRef<T>(T&);
    // Tag that selects the constructor which does not retain.
    struct Adopt { };
    Ref(T& object, Adopt)
        : m_ptr(&object)
    {
    }

    T* m_ptr;
};

template<typename T>
Ref<T> adoptRef(T& object)
{
    return Ref<T>(object, typename Ref<T>::Adopt {});
}

// A nullable reference.
template<typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    RefPtr(T* object)
        : m_ptr(object)
    {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(T& object)
        : RefPtr(&object)
    {
    }
    RefPtr(const RefPtr& other)
        : RefPtr(other.get())
    {
    }
    RefPtr(RefPtr&& other)
        : m_ptr(std::exchange(other.m_ptr, nullptr))
    {
    }
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other)
        : RefPtr(other.get())
    {
    }
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& other)
        : m_ptr(other.leakRef())
    {
    }
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const Ref<U>& other)
        : RefPtr(other.ptr())
    {
    }
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(Ref<U>&& other)
        : m_ptr(&other.leakRef())
    {
    }
    ~RefPtr()
    {
        if (m_ptr)
            m_ptr->release();
    }

    RefPtr& operator=(const RefPtr& other)
    {
        RefPtr copy(other);
        swap(copy);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other)
    {
        // The old reference ends up in `moved` and is released at the end of this scope, while the
        // source is left null.
        RefPtr moved(std::move(other));
        swap(moved);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        RefPtr empty;
        swap(empty);
        return *this;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr; }
    bool operator!() const { return !m_ptr; }

    T* leakRef() { return std::exchange(m_ptr, nullptr); }
    void swap(RefPtr& other) { std::swap(m_ptr, other.m_ptr); }

    // Only for a non-null pointer.
    Ref<T> releaseNonNull()
    {
        // The one reference passes from this pointer to the result, so the count stays as it is
        // and this pointer becomes null.
        return adoptRef(*leakRef());
    }

    bool operator==(const RefPtr& other) const { return m_ptr == other.m_ptr; }
    bool operator==(const T* other) const { return m_ptr == other; }
    bool operator==(std::nullptr_t) const { return !m_ptr; }

private:
    T* m_ptr { nullptr };
};

// Creates an object and returns its first reference.
template<typename T, typename... Args>
Ref<T> makeRef(Args&&... args)
{
    return adoptRef(*new T(std::forward<Args>(args)...));
}

// A pointer that becomes null when its object is freed.
template<typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) { }
    WeakPtr(T* object) { assign(object); }
    WeakPtr(T& object) { assign(&object); }
    // Copying through get() means that a copy of a pointer whose object is gone starts without a
    // control block.
    WeakPtr(const WeakPtr& other) { assign(other.get()); }
    WeakPtr& operator=(const WeakPtr& other)
    {
        if (this != &other)
            assign(other.get());
        return *this;
    }
    WeakPtr& operator=(T* object)
    {
        assign(object);
        return *this;
    }
    ~WeakPtr() { assign(nullptr); }

    // The block stores a plain NSObject pointer. The downcast holds because assign() takes the
    // block from a T.
    T* get() const { return m_control ? static_cast<T*>(m_control->object) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get(); }

private:
    void assign(T* object)
    {
        NSWeakControl* control = object ? object->weakControl() : nullptr;
        if (control)
            ++control->weakCount;
        // The block is deleted here only if the object has gone first; while the object lives, it
        // keeps the block even at zero. If two weak pointers outlive their object, the first to go
        // lowers weakCount from 2 to 1, and the second lowers it to 0, finds `object` null and
        // deletes the block.
        if (m_control && --m_control->weakCount == 0 && !m_control->object)
            delete m_control;
        m_control = control;
    }

    NSWeakControl* m_control { nullptr };
};

// Gives null for a null object as well as for one of another class. The result is borrowed: it
// adds no reference.
template<typename T, typename U>
T* dynamicDowncast(U* object)
{
    return dynamic_cast<T*>(object);
}

template<typename T, typename U>
T* dynamicDowncast(const RefPtr<U>& object)
{
    return dynamic_cast<T*>(object.get());
}

template<typename T, typename U>
T* dynamicDowncast(const Ref<U>& object)
{
    return dynamic_cast<T*>(object.ptr());
}

// A is deduced from the selector alone. std::type_identity_t keeps the argument out of deduction,
// so nullptr or a pointer to a derived class converts to A*.
template<typename T, typename A>
void NSObject::performSelector(void (T::*selector)(A*), std::type_identity_t<A>* argument, double delay)
{
    static_assert(std::is_base_of_v<NSObject, T>);
    // The selector may belong to a derived class, so the object's dynamic type is checked now, at
    // the call, and not when the message is delivered.
    T* target = dynamic_cast<T*>(this);
    if (!target)
        failPerformOnWrongClass(typeid(T).name());
    schedulePerform([target = Ref<T>(*target), argument = RefPtr<A>(argument), selector] {
        (target.get().*selector)(argument.get());
    }, delay);
}
