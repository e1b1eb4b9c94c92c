/*
 * Resolves what layout files name on behalf of one owner object: actions through the class
 * registry, pictures through the main bundle and texts through the localized strings.
 */
#include "Platform/UIKit/UILayoutContext.h"

#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIImage.h"

std::function<void(NSObject* sender)> UILayoutContext::action(const std::string& name) const
{
    const UIClassEntry::ActionSender* sender = UIClassRegistry::shared().findAction(m_owner.className(), name);
    // An empty function tells the caller that no action of this name was found for the owner's
    // class.
    if (!sender)
        return {};
    // The owner outlives its views' actions: it owns the view that holds them.
    NSObject* owner = &m_owner;
    // Copied so that the closure does not depend on the registry entry behind the pointer.
    UIClassEntry::ActionSender send = *sender;
    return [owner, send](NSObject* from) { send(*owner, from); };
}

RefPtr<UIImage> UILayoutContext::image(const std::string& name) const
{
    return UIImage::imageNamed(name);
}

std::string UILayoutContext::localizedText(const std::string& english) const
{
    return NSLocalizedString(english);
}
