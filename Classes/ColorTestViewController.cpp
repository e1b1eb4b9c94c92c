/*
 * Turns the shared picture browser into the plate gallery: the constructor names the gallery to
 * browse, and the two overrides make the page for a plate's key and the list screen.
 */
#include "Classes/ColorTestViewController.h"

#include "Classes/ColorTestImageBrowseView.h"
#include "Classes/ColorTestListViewController.h"
#include "Classes/PictureGallery.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<ColorTestViewController> registration;

void ColorTestViewController::registerClass()
{
    UIClassDescription<ColorTestViewController, PictureBrowserViewController>().registerClass();
}

ColorTestViewController::ColorTestViewController(NibNamedAfterClass nib)
    : PictureBrowserViewController(nib, colorTestGallery)
{
}

Ref<PictureBrowseView> ColorTestViewController::makePage(const CGRect& frame, int pk) const
{
    auto page = makeRef<ColorTestImageBrowseView>(frame);
    // Clipping keeps a plate drawn larger than its page from showing outside the page's frame.
    page->setClipsToBounds(true);
    page->setColorTestImagePk(pk);
    return page;
}

Ref<KWViewController> ColorTestViewController::makeList() const
{
    return KWViewUtil::initWithNibNameUsingClassName<ColorTestListViewController>();
}
