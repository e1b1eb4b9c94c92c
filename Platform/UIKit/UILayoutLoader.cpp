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

    // Makes the view an element describes, with its attributes, subviews and outlet.
    std::optional<UILayoutError> loadView(pugi::xml_node node, NSObject& owner, RefPtr<UIView>& result)
    {
        auto& registry = UIClassRegistry::shared();
        const UIClassEntry* entry = registry.findElement(node.name());
        if (!entry)
            return error(node, "unknown element <" + std::string(node.name()) + ">");
        RefPtr<UIView> view;
        if (entry->create) {
            Ref object = entry->create();
            view = dynamic_cast<UIView*>(object.ptr());
        }
        if (!view)
            return error(node, "<" + std::string(node.name()) + "> is not a view class");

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
                return error(node, "unknown attribute '" + name + "' of <" + std::string(node.name()) + ">");
            if (auto problem = (*apply)(*view, value, context))
                return error(node, "attribute '" + name + "': " + *problem);
        }

        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            RefPtr<UIView> subview;
            if (auto problem = loadView(child, owner, subview))
                return problem;
            view->addSubview(*subview);
        }

        if (!outlet.empty()) {
            const UIClassEntry::OutletSetter* set = registry.findOutlet(owner.className(), outlet);
            if (!set)
                return error(node, "unknown outlet '" + outlet + "' of " + owner.className());
            if (auto problem = (*set)(owner, view.get()))
                return error(node, "outlet '" + outlet + "' " + *problem);
        }
        result = view;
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
    RefPtr<UIView> view;
    if (auto problem = loader.loadView(element, delegate, view))
        return problem;
    result.delegate = delegate.ptr();
    result.window = dynamic_cast<UIWindow*>(view.get());
    return std::nullopt;
}
