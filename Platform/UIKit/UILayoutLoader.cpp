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

std::string UILayoutError::description() const
{
    if (line <= 0)
        return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

std::string UILayoutLoader::pathForLayout(const std::string& name)
{
    return NSBundle::mainBundle().resourcePath() + "/" + name + ".xml";
}

namespace {

class Loader {
public:
    explicit Loader(std::string path)
        : m_path(std::move(path))
    {
    }

    std::optional<UILayoutError> parse(const char* rootName)
    {
        std::ifstream file(m_path, std::ios::binary);
        if (!file)
            return UILayoutError { m_path, 0, "cannot read the layout file" };
        std::ostringstream contents;
        contents << file.rdbuf();
        m_text = contents.str();
        pugi::xml_parse_result result = m_document.load_buffer(m_text.data(), m_text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result)
            return UILayoutError { m_path, lineAt(result.offset), std::string("malformed XML: ") + result.description() };
        pugi::xml_node root = m_document.document_element();
        if (std::string_view(root.name()) != rootName)
            return error(root, "the root element must be <" + std::string(rootName) + ">, not <" + root.name() + ">");
        return std::nullopt;
    }

    pugi::xml_node root() const { return m_document.document_element(); }

    std::optional<UILayoutError> onlyChildElement(pugi::xml_node parent, pugi::xml_node& child) const
    {
        size_t count = 0;
        for (pugi::xml_node node : parent.children()) {
            if (node.type() != pugi::node_element)
                continue;
            if (count++ == 0)
                child = node;
        }
        if (count != 1)
            return error(parent, "<" + std::string(parent.name()) + "> must hold exactly one element, not " + std::to_string(count));
        return std::nullopt;
    }

    // Makes the object an element describes, with its attributes, children and outlet.
    std::optional<UILayoutError> loadObject(pugi::xml_node node, NSObject& owner, RefPtr<NSObject>& result)
    {
        auto& registry = UIClassRegistry::shared();
        std::string elementName = node.name();
        const UIClassEntry* entry = registry.findElement(elementName);
        if (!entry)
            return error(node, "unknown element <" + elementName + ">");
        if (!entry->create)
            return error(node, "<" + elementName + "> cannot be made by a layout");
        Ref object = entry->create();

        UILayoutContext context(owner);
        std::string outlet;
        for (pugi::xml_attribute attribute : node.attributes()) {
            std::string name = attribute.name();
            std::string value = attribute.value();
            if (name == "outlet") {
                outlet = value;
                continue;
            }
            const UIClassEntry::AttributeApplier* apply = registry.findAttribute(entry->name, name);
            if (!apply)
                return error(node, "unknown attribute '" + name + "' of <" + elementName + ">");
            if (auto problem = (*apply)(object, value, context))
                return error(node, "attribute '" + name + "': " + *problem);
        }

        for (pugi::xml_node childNode : node.children()) {
            if (childNode.type() != pugi::node_element)
                continue;
            RefPtr<NSObject> child;
            if (auto problem = loadObject(childNode, owner, child))
                return problem;
            const UIClassEntry::ChildAdder* add = registry.findChildAdder(entry->name);
            if (!add)
                return error(childNode, "<" + elementName + "> cannot hold <" + childNode.name() + ">");
            if (auto problem = (*add)(object, *child))
                return error(childNode, "<" + elementName + "> cannot hold <" + childNode.name() + ">: " + *problem);
        }

        if (!outlet.empty()) {
            const UIClassEntry::OutletSetter* set = registry.findOutlet(owner.className(), outlet);
            if (!set)
                return error(node, "unknown outlet '" + outlet + "' of " + owner.className());
            if (auto problem = (*set)(owner, object.ptr()))
                return error(node, "outlet '" + outlet + "' " + *problem);
        }
        result = object.ptr();
        return std::nullopt;
    }

    // An element that must make a view (a screen's root, the window).
    std::optional<UILayoutError> loadView(pugi::xml_node node, NSObject& owner, RefPtr<UIView>& result)
    {
        RefPtr<NSObject> object;
        if (auto problem = loadObject(node, owner, object))
            return problem;
        result = dynamic_cast<UIView*>(object.get());
        if (!result)
            return error(node, "<" + std::string(node.name()) + "> is not a view");
        return std::nullopt;
    }

    UILayoutError error(pugi::xml_node node, std::string message) const
    {
        return { m_path, lineAt(node.offset_debug()), std::move(message) };
    }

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

UILayoutLoader::Result<UIView> UILayoutLoader::loadView(const std::string& path, NSObject& owner)
{
    Ref protectedOwner { owner };
    Loader loader(path);
    if (auto problem = loader.parse("layout"))
        return { nullptr, problem };
    pugi::xml_node element;
    if (auto problem = loader.onlyChildElement(loader.root(), element))
        return { nullptr, problem };
    RefPtr<UIView> view;
    if (auto problem = loader.loadView(element, owner, view))
        return { nullptr, problem };
    return { view, std::nullopt };
}

std::optional<UILayoutError> UILayoutLoader::loadMainInterface(const std::string& path, MainInterface& result, const char* delegateClassName)
{
    Loader loader(path);
    if (auto problem = loader.parse("application"))
        return problem;
    pugi::xml_node root = loader.root();
    std::string className = delegateClassName ? delegateClassName : root.attribute("delegate").value();
    for (pugi::xml_attribute attribute : root.attributes()) {
        if (std::string_view(attribute.name()) != "delegate")
            return loader.error(root, "unknown attribute '" + std::string(attribute.name()) + "' of <application>");
    }
    if (className.empty())
        return loader.error(root, "<application> names no delegate class");
    const UIClassEntry* entry = UIClassRegistry::shared().find(className);
    if (!entry || !entry->create)
        return loader.error(root, "unknown delegate class '" + className + "'");
    Ref delegate = entry->create();

    pugi::xml_node element;
    if (auto problem = loader.onlyChildElement(root, element))
        return problem;
    if (std::string_view(element.name()) != "window")
        return loader.error(element, "<application> must hold a <window>, not <" + std::string(element.name()) + ">");
    // The delegate launches into the window its outlet was given.
    if (std::string_view(element.attribute("outlet").value()) != "window")
        return loader.error(element, "the <window> is not connected to the delegate's window outlet (outlet=\"window\")");
    RefPtr<UIView> view;
    if (auto problem = loader.loadView(element, delegate, view))
        return problem;
    result.delegate = delegate.ptr();
    result.window = dynamic_cast<UIWindow*>(view.get());
    return std::nullopt;
}
