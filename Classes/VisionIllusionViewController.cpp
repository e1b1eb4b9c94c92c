/*
 * Fills in the shared picture browser for illusions. The base class gets the gallery through the
 * constructor, its pages from makePage and its index screen from makeList. The static registration
 * makes the class known by name before main runs.
 */
#include "Classes/VisionIllusionViewController.h"

#include "Classes/VisionIllusionImageBrowseView.h"
#include "Classes/VisionIllusionListViewController.h"
#include "Classes/PictureGallery.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<VisionIllusionViewController> registration;

void VisionIllusionViewController::registerClass()
{
    UIClassDescription<VisionIllusionViewController, PictureBrowserViewController>().registerClass();
}

VisionIllusionViewController::VisionIllusionViewController(NibNamedAfterClass nib)
    : PictureBrowserViewController(nib, visionIllusionGallery)
{
}

Ref<PictureBrowseView> VisionIllusionViewController::makePage(const CGRect& frame, int pk) const
{
    auto page = makeRef<VisionIllusionImageBrowseView>(frame);
    // Clipping keeps subviews that reach past the page's frame from being drawn outside it.
    page->setClipsToBounds(true);
    page->setVisionIllusionImagePk(pk);
    return page;
}

Ref<KWViewController> VisionIllusionViewController::makeList() const
{
    return KWViewUtil::initWithNibNameUsingClassName<VisionIllusionListViewController>();
}
