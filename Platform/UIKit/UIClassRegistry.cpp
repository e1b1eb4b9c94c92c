/*
 * Keeps the class table that layout loading searches by class name, element name or member name.
 * The first call to shared() fills it with the platform's classes. Member lookups start at the
 * named class and climb through superclassName until a table has the key, so the nearest class
 * wins over its ancestors.
 */
#include "Platform/UIKit/UIClassRegistry.h"

#include "Platform/UIKit/UIKitClasses.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

UIClassRegistry::UIClassRegistry() = default;

UIClassRegistry& UIClassRegistry::shared()
{
    // Allocated once and never deleted, so the returned reference stays valid even during program
    // exit.
    static UIClassRegistry* registry = new UIClassRegistry;
    static bool registeringPlatformClasses = false;
    if (!registeringPlatformClasses) {
        // Set before registering, because each registerClass() calls shared() again; with the flag
        // still false, that call would start the registration over and recurse without end.
        registeringPlatformClasses = true;
        UIKitRegisterClasses();
    }
    return *registry;
}

std::string UIClassRegistry::nameOfType(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; the result is
    // copied into a std::string before the buffer goes.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled)
        return type.name();
    return demangled.get();
}

void UIClassRegistry::add(UIClassEntry entry)
{
    // The key is a copy, so the stored entry keeps its own name when it is moved in.
    std::string name = entry.name;
    m_classes.insert_or_assign(std::move(name), std::move(entry));
}

const UIClassEntry* UIClassRegistry::find(std::string_view className) const
{
    auto found = m_classes.find(className);
    return found == m_classes.end() ? nullptr : &found->second;
}

const UIClassEntry* UIClassRegistry::findElement(std::string_view elementName) const
{
    for (const auto& [name, entry] : m_classes) {
        if (entry.elementName == elementName)
            return &entry;
    }
    // No element name matched, so the text may be a class name, which is accepted only for a class
    // without an element name.
    const UIClassEntry* entry = find(elementName);
    // A platform class is named by its element only.
    if (entry && !entry->elementName.empty())
        return nullptr;
    return entry;
}

template<typename Member>
const Member* UIClassRegistry::findInherited(std::string_view className, std::string_view key, std::map<std::string, Member, std::less<>> UIClassEntry::*table) const
{
    // A cycle cannot be registered from types, but a bounded walk costs nothing.
    for (int depth = 0; depth < 64; ++depth) {
        const UIClassEntry* entry = find(className);
        if (!entry)
            return nullptr;
        auto& members = entry->*table;
        if (auto found = members.find(key); found != members.end())
            return &found->second;
        // The view now points into the registry's own entry, so the map must not change during the
        // walk. A root class has an empty superclassName, which normally finds nothing and ends
        // the search.
        className = entry->superclassName;
    }
    return nullptr;
}

const UIClassEntry::OutletSetter* UIClassRegistry::findOutlet(std::string_view className, std::string_view outlet) const
{
    return findInherited(className, outlet, &UIClassEntry::outlets);
}

const UIClassEntry::ActionSender* UIClassRegistry::findAction(std::string_view className, std::string_view action) const
{
    return findInherited(className, action, &UIClassEntry::actions);
}

const UIClassEntry::AttributeApplier* UIClassRegistry::findAttribute(std::string_view className, std::string_view attribute) const
{
    return findInherited(className, attribute, &UIClassEntry::attributes);
}

const UIClassEntry::ChildAdder* UIClassRegistry::findChildAdder(std::string_view className) const
{
    for (int depth = 0; depth < 64; ++depth) {
        const UIClassEntry* entry = find(className);
        if (!entry)
            return nullptr;
        // An empty std::function means the class adds no rule of its own, so its superclass
        // decides.
        if (entry->addChild)
            return &entry->addChild;
        className = entry->superclassName;
    }
    return nullptr;
}

bool UIClassRegistry::isSubclass(std::string_view className, std::string_view ancestorName) const
{
    for (int depth = 0; depth < 64 && !className.empty(); ++depth) {
        // Compared before the lookup, so a class counts as its own subclass and an ancestor
        // matches by name even if it has no entry.
        if (className == ancestorName)
            return true;
        const UIClassEntry* entry = find(className);
        if (!entry)
            return false;
        className = entry->superclassName;
    }
    return false;
}
