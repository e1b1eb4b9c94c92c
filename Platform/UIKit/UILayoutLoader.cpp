/*
 * Turns an XML layout file into live objects. A Loader parses one file and walks its elements
 * depth first: the class registry makes an object for each, its attributes are applied, its
 * children are built and handed to it, and its outlet is connected last. The two public loaders
 * differ in the owner: a screen's layout serves one the caller passes in, while the main interface
 * first creates the delegate and then loads the window on its behalf. The first fault ends the
 * load and travels up as a failure.
 */
#include "Platform/UIKit/UILayoutLoader.h"

#include "Platform/Foundation/NSBundle.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILayoutContext.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIWindow.h"

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

std::string UILayoutLoader::pathForLayout(const std::string& name)
{
    return NSBundle::mainBundle().resourcePath() + "/" + name + ".xml";
}

namespace {

// Holds the text and the parsed document of one file. The nodes it hands out are pugixml handles
// into m_document, so they can be used only while the Loader lives.
class Loader {
public:
    explicit Loader(std::string path)
        : m_path(std::move(path))
    {
    }

    NSResult<void> parse(const char* rootName)
    {
        std::ifstream file(m_path, std::ios::binary);
        if (!file)
            return failure(0, "cannot read the layout file");
        std::ostringstream contents;
        contents << file.rdbuf();
        m_text = contents.str();
        // load_buffer parses a copy, so m_text stays as read and lineAt() can count its newlines.
        // Naming the encoding keeps pugixml from detecting another one and converting, which could
        // shift its offsets away from m_text.
        pugi::xml_parse_result result = m_document.load_buffer(m_text.data(), m_text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result)
            return failure(lineAt(result.offset), std::string("malformed XML: ") + result.description());
        pugi::xml_node root = m_document.document_element();
        if (std::string_view(root.name()) != rootName)
            return failure(root, "the root element must be <" + std::string(rootName) + ">, not <" + root.name() + ">");
        return NSResult<void>::success();
    }

    pugi::xml_node root() const { return m_document.document_element(); }

    NSResult<pugi::xml_node> onlyChildElement(pugi::xml_node parent) const
    {
        pugi::xml_node child;
        size_t count = 0;
        for (pugi::xml_node node : parent.children()) {
            // Text between elements is passed over, neither counted nor refused. With two views in
            // a layout the count ends at 2, and the message reports that number.
            if (node.type() != pugi::node_element)
                continue;
            if (count++ == 0)
                child = node;
        }
        if (count != 1)
            return failure(parent, "<" + std::string(parent.name()) + "> must hold exactly one element, not " + std::to_string(count));
        return child;
    }

    // Makes the object an element describes, with its attributes, children and outlet.
    NSResult<Ref<NSObject>> loadObject(pugi::xml_node node, NSObject& owner)
    {
        auto& registry = UIClassRegistry::shared();
        std::string elementName = node.name();
        const UIClassEntry* entry = registry.findElement(elementName);
        if (!entry)
            return failure(node, "unknown element <" + elementName + ">");
        if (!entry->create)
            return failure(node, "<" + elementName + "> cannot be made by a layout");
        Ref object = entry->create();

        UILayoutContext context(owner);
        std::string outlet;
        for (pugi::xml_attribute attribute : node.attributes()) {
            std::string name = attribute.name();
            std::string value = attribute.value();
            // Set aside until the object is complete, so this name never reaches the class's own
            // attributes. An empty value counts as no outlet.
            if (name == "outlet") {
                outlet = value;
                continue;
            }
            const UIClassEntry::AttributeApplier* apply = registry.findAttribute(entry->name, name);
            if (!apply)
                return failure(node, "unknown attribute '" + name + "' of <" + elementName + ">");
            if (auto applied = (*apply)(object, value, context); !applied)
                return failure(node, "attribute '" + name + "': " + applied.error());
        }

        for (pugi::xml_node childNode : node.children()) {
            if (childNode.type() != pugi::node_element)
                continue;
            // The child comes back with its own attributes applied before the parent's adder sees
            // it, so an adder can decide by the child's state, as the navigation item's does with
            // layoutPlacement(). Inner outlets are therefore connected before outer ones.
            auto child = loadObject(childNode, owner);
            if (!child)
                return child;
            const UIClassEntry::ChildAdder* add = registry.findChildAdder(entry->name);
            if (!add)
                return failure(childNode, "<" + elementName + "> cannot hold <" + childNode.name() + ">");
            if (auto added = (*add)(object, *child); !added)
                return failure(childNode, "<" + elementName + "> cannot hold <" + childNode.name() + ">: " + added.error());
        }

        if (!outlet.empty()) {
            // Looked up on the owner's class, not the element's: the outlet is a member of the
            // screen or delegate being filled.
            const UIClassEntry::OutletSetter* set = registry.findOutlet(owner.className(), outlet);
            if (!set)
                return failure(node, "unknown outlet '" + outlet + "' of " + owner.className());
            if (auto connected = (*set)(owner, object.ptr()); !connected)
                return failure(node, "outlet '" + outlet + "' " + connected.error());
        }
        return object;
    }

    // An element that must make a view (a screen's root, the window).
    NSResult<Ref<UIView>> loadView(pugi::xml_node node, NSObject& owner)
    {
        auto object = loadObject(node, owner);
        if (!object)
            return NSResult<Ref<UIView>>::failure(object.error());
        auto* view = dynamic_cast<UIView*>(object->ptr());
        if (!view)
            return failure(node, "<" + std::string(node.name()) + "> is not a view");
        return Ref<UIView>(*view);
    }

    // "file:line: message"; the line is left out when the file as a whole is at fault.
    NSFailure failure(int line, const std::string& message) const
    {
        if (line <= 0)
            return { m_path + ": " + message };
        return { m_path + ":" + std::to_string(line) + ": " + message };
    }
    NSFailure failure(pugi::xml_node node, const std::string& message) const { return failure(lineAt(node.offset_debug()), message); }

private:
    int lineAt(std::ptrdiff_t offset) const
    {
        if (offset < 0)
            return 0;
        size_t end = std::min(static_cast<size_t>(offset), m_text.size());
        return 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    }

    std::string m_path;
    std::string m_text;
    pugi::xml_document m_document;
};

}

NSResult<Ref<UIView>> UILayoutLoader::loadView(const std::string& path, NSObject& owner)
{
    // Keeps the owner alive until the load ends, whatever the setters and appliers called on the
    // way do with their own references.
    Ref protectedOwner { owner };
    Loader loader(path);
    if (auto parsed = loader.parse("layout"); !parsed)
        return NSResult<Ref<UIView>>::failure(parsed.error());
    auto element = loader.onlyChildElement(loader.root());
    if (!element)
        return NSResult<Ref<UIView>>::failure(element.error());
    return loader.loadView(*element, owner);
}

NSResult<UILayoutLoader::MainInterface> UILayoutLoader::loadMainInterface(const std::string& path, const char* delegateClassName)
{
    using Result = NSResult<MainInterface>;
    Loader loader(path);
    if (auto parsed = loader.parse("application"); !parsed)
        return Result::failure(parsed.error());
    pugi::xml_node root = loader.root();
    // A given name replaces the file's even when it is empty, which then fails below. Null falls
    // back to the file, where a missing attribute reads as an empty string.
    std::string className = delegateClassName ? delegateClassName : root.attribute("delegate").value();
    for (pugi::xml_attribute attribute : root.attributes()) {
        if (std::string_view(attribute.name()) != "delegate")
            return loader.failure(root, "unknown attribute '" + std::string(attribute.name()) + "' of <application>");
    }
    if (className.empty())
        return loader.failure(root, "<application> names no delegate class");
    const UIClassEntry* entry = UIClassRegistry::shared().find(className);
    if (!entry || !entry->create)
        return loader.failure(root, "unknown delegate class '" + className + "'");
    // The delegate has to exist before the window is loaded, because it is the owner whose outlets
    // and actions the elements name.
    Ref delegate = entry->create();

    auto element = loader.onlyChildElement(root);
    if (!element)
        return Result::failure(element.error());
    if (std::string_view(element->name()) != "window")
        return loader.failure(*element, "<application> must hold a <window>, not <" + std::string(element->name()) + ">");
    // The delegate launches into the window its outlet was given.
    if (std::string_view(element->attribute("outlet").value()) != "window")
        return loader.failure(*element, "the <window> is not connected to the delegate's window outlet (outlet=\"window\")");
    auto view = loader.loadView(*element, delegate);
    if (!view)
        return Result::failure(view.error());
    // The result's RefPtrs take their own references before the local ones are dropped on return.
    return MainInterface { delegate.ptr(), dynamic_cast<UIWindow*>(view->ptr()) };
}
