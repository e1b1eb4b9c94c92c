#include "tests/Classes/GalleryScreenFixture.h"

#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIToolbar.h"

#include <filesystem>

void GalleryScreenFixture::SetUp()
{
    GalleryContentFixture::SetUp();
    for (const auto& entry : std::filesystem::directory_iterator(KESTROVA_BUNDLE_DIR)) {
        if (entry.path().filename() != KWDatabaseManager::contentDatabaseFileName)
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(m_bundle.path()) / entry.path().filename());
    }
}

void GalleryScreenFixture::TearDown()
{
    m_touches.advance(10);
    if (m_stack)
        m_stack->view()->removeFromSuperview();
    m_stack = nullptr;
    m_home = nullptr;
    m_touches.advance(1);
    UIApplication::sharedApplication().reset();
    GalleryContentFixture::TearDown();
}

void GalleryScreenFixture::startAtHome()
{
    m_home = KWViewUtil::initWithNibNameUsingClassName<RootViewController>().ptr();
    m_stack = makeRef<KWNavigationController>(*m_home).ptr();
    m_window->addSubview(*m_stack->view());
    m_window->setHidden(false);
    m_touches.advance(0.1);
}

std::vector<std::string> GalleryScreenFixture::stackClassNames() const
{
    std::vector<std::string> names;
    for (auto& screen : m_stack->viewControllers())
        names.push_back(screen->className());
    return names;
}

namespace {

UIBarButtonItem* findItem(UIView& view, const std::string& label)
{
    std::vector<UIBarButtonItem*> items;
    if (auto* toolbar = dynamic_cast<UIToolbar*>(&view)) {
        for (auto& item : toolbar->items())
            items.push_back(item.ptr());
    } else if (auto* bar = dynamic_cast<UINavigationBar*>(&view); bar && bar->topItem()) {
        items = { bar->topItem()->leftBarButtonItem(), bar->topItem()->rightBarButtonItem() };
    }
    for (UIBarButtonItem* item : items) {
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
    m_touches.drag(towardsNext ? right : left, towardsNext ? left : right, 0.2, 8);
    m_touches.advance(1);
}
