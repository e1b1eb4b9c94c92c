/*
 * Runs the application's screens over a content database of the test's own. SetUp links the built
 * bundle into the temporary folder and names the content database file to the linking call, since
 * that file is the test's to write. A test writes its content, calls startAtHome, and then works
 * the screens through bar buttons and swipes.
 */
#include "tests/Classes/GalleryScreenFixture.h"

#include "tests/support/BundleCopy.h"

#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIToolbar.h"


void GalleryScreenFixture::SetUp()
{
    GalleryContentFixture::SetUp();
    BundleCopy::linkBuiltBundleInto(m_bundle.path(), KWDatabaseManager::contentDatabaseFileName);
}

void GalleryScreenFixture::TearDown()
{
    // The screens close first, while the manager and the bundle path they work with are still in
    // place.
    closeApplication();
    GalleryContentFixture::TearDown();
}

void GalleryScreenFixture::startAtHome()
{
    ApplicationFixture::startAtHome();
    m_touches.advance(0.1);
}

namespace {

UIBarButtonItem* findItem(UIView& view, const std::string& label)
{
    std::vector<UIBarButtonItem*> items;
    // Searches depth first, a bar's own items before its subviews, and the first match wins.
    if (auto* toolbar = dynamic_cast<UIToolbar*>(&view)) {
        for (auto& item : toolbar->items())
            items.push_back(item.ptr());
    } else if (auto* bar = dynamic_cast<UINavigationBar*>(&view); bar && bar->topItem()) {
        items = { bar->topItem()->leftBarButtonItem(), bar->topItem()->rightBarButtonItem() };
    }
    for (UIBarButtonItem* item : items) {
        // Either side of a navigation bar may have no button, hence the null check. The
        // accessibility label also finds buttons without a title.
        if (item && (item->accessibilityLabel() == label || item->title() == label))
            return item;
    }
    for (auto& subview : view.subviews()) {
        if (UIBarButtonItem* found = findItem(subview, label))
            return found;
    }
    return nullptr;
}

} // namespace

UIBarButtonItem* GalleryScreenFixture::barButtonLabelled(const std::string& label) const
{
    return findItem(m_window, label);
}

void GalleryScreenFixture::swipe(bool towardsNext)
{
    CGPoint right = CGPointMake(290, 240);
    CGPoint left = CGPointMake(40, 240);
    // Going to the next page moves the finger leftwards, from x 290 to x 40.
    m_touches.drag(towardsNext ? right : left, towardsNext ? left : right, 0.2, 8);
    m_touches.advance(1);
}
