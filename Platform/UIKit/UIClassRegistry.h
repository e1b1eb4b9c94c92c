#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSResult.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class UILayoutContext;
class UIView;

// Classes by name, as layout files and the main interface file name them, each with one small
// table: how to make one, its outlets, its actions and the layout attributes it understands.
// A class inherits the outlets, actions and attributes of its registered superclass.
// Setting an outlet, applying an attribute and adding a child fail with the reason.
struct UIClassEntry {
    using OutletSetter = std::function<NSResult<void>(NSObject& owner, NSObject* value)>;
    using ActionSender = std::function<void(NSObject& owner, NSObject* sender)>;
    using AttributeApplier = std::function<NSResult<void>(NSObject& object, const std::string& value, UILayoutContext&)>;
    // Takes the object of a child element (a view takes subviews).
    using ChildAdder = std::function<NSResult<void>(NSObject& parent, NSObject& child)>;

    std::string name;
    std::string superclassName;
    // The layout element that makes an object of this class ("label"); the class name otherwise.
    std::string elementName;
    std::function<Ref<NSObject>()> create;
    std::map<std::string, OutletSetter, std::less<>> outlets;
    std::map<std::string, ActionSender, std::less<>> actions;
    std::map<std::string, AttributeApplier, std::less<>> attributes;
    ChildAdder addChild;
};

class UIClassRegistry {
public:
    static UIClassRegistry& shared();

    // Replaces an entry of the same name.
    void add(UIClassEntry);
    const UIClassEntry* find(std::string_view className) const;
    const UIClassEntry* findElement(std::string_view elementName) const;
    // Looked up in the class and then its superclasses.
    const UIClassEntry::OutletSetter* findOutlet(std::string_view className, std::string_view outlet) const;
    const UIClassEntry::ActionSender* findAction(std::string_view className, std::string_view action) const;
    const UIClassEntry::AttributeApplier* findAttribute(std::string_view className, std::string_view attribute) const;
    const UIClassEntry::ChildAdder* findChildAdder(std::string_view className) const;
    bool isSubclass(std::string_view className, std::string_view ancestorName) const;

    // The demangled name of a type, as NSObject::className gives it.
    static std::string nameOfType(const std::type_info&);

private:
    UIClassRegistry();
    template<typename Member>
    const Member* findInherited(std::string_view className, std::string_view key, std::map<std::string, Member, std::less<>> UIClassEntry::*table) const;

    std::map<std::string, UIClassEntry, std::less<>> m_classes;
};

// Builds and registers the table of class T, whose registered superclass is Base:
//   UIClassDescription<RootViewController, KWViewController>()
//       .outlet("img1", &RootViewController::m_img1)
//       .action("eyeChartAction", &RootViewController::eyeChartAction)
//       .registerClass();
// Call it from a static member function of T, so that private members can be named.
template<typename T, typename Base = void>
class UIClassDescription {
public:
    UIClassDescription()
    {
        m_entry.name = UIClassRegistry::nameOfType(typeid(T));
        if constexpr (!std::is_void_v<Base>)
            m_entry.superclassName = UIClassRegistry::nameOfType(typeid(Base));
        if constexpr (std::is_default_constructible_v<T>)
            m_entry.create = [] { return Ref<NSObject>(makeRef<T>()); };
    }

    UIClassDescription& elementName(std::string name)
    {
        m_entry.elementName = std::move(name);
        return *this;
    }

    template<typename V>
    UIClassDescription& outlet(std::string name, RefPtr<V> T::*member)
    {
        m_entry.outlets[std::move(name)] = [member](NSObject& owner, NSObject* value) -> NSResult<void> {
            V* typed = dynamic_cast<V*>(value);
            if (value && !typed)
                return NSFailure { "expects " + UIClassRegistry::nameOfType(typeid(V)) + ", not " + value->className() };
            static_cast<T&>(owner).*member = typed;
            return NSResult<void>::success();
        };
        return *this;
    }

    template<typename V>
    UIClassDescription& outlet(std::string name, void (T::*setter)(V*))
    {
        m_entry.outlets[std::move(name)] = [setter](NSObject& owner, NSObject* value) -> NSResult<void> {
            V* typed = dynamic_cast<V*>(value);
            if (value && !typed)
                return NSFailure { "expects " + UIClassRegistry::nameOfType(typeid(V)) + ", not " + value->className() };
            (static_cast<T&>(owner).*setter)(typed);
            return NSResult<void>::success();
        };
        return *this;
    }

    UIClassDescription& action(std::string name, void (T::*method)())
    {
        m_entry.actions[std::move(name)] = [method](NSObject& owner, NSObject*) {
            Ref protectedOwner { owner };
            (static_cast<T&>(owner).*method)();
        };
        return *this;
    }

    template<typename Sender>
    UIClassDescription& action(std::string name, void (T::*method)(Sender*))
    {
        m_entry.actions[std::move(name)] = [method](NSObject& owner, NSObject* sender) {
            Ref protectedOwner { owner };
            (static_cast<T&>(owner).*method)(dynamic_cast<Sender*>(sender));
        };
        return *this;
    }

    // A layout attribute of the class: `apply` gets the object, the attribute's text and the
    // loading context, and returns the reason when the text is no good.
    template<typename Apply>
    UIClassDescription& attribute(std::string name, Apply apply)
    {
        m_entry.attributes[std::move(name)] = [apply](NSObject& object, const std::string& value, UILayoutContext& context) -> NSResult<void> {
            return apply(static_cast<T&>(object), value, context);
        };
        return *this;
    }

    // What the class does with the objects of its child elements.
    template<typename Add>
    UIClassDescription& children(Add add)
    {
        m_entry.addChild = [add](NSObject& parent, NSObject& child) -> NSResult<void> { return add(static_cast<T&>(parent), child); };
        return *this;
    }

    void registerClass() { UIClassRegistry::shared().add(std::move(m_entry)); }

private:
    UIClassEntry m_entry;
};
