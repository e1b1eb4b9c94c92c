/*
 * Supplies the shared picture list with what is particular to illusions: the gallery, the reuse
 * identifier, a factory for rows and one for cells. The static registration enters the class in
 * the registry before main runs. Rows and cells must stay a matching pair, because the cell casts
 * each row it is given to the illusion type.
 */
#include "Classes/VisionIllusionListViewController.h"

#include "Classes/PictureGallery.h"
#include "Classes/VisionIllusionCellizable.h"
#include "Classes/VisionIllusionListTableViewCell.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<VisionIllusionListViewController> registration;

void VisionIllusionListViewController::registerClass()
{
    UIClassDescription<VisionIllusionListViewController, PictureListViewController>().registerClass();
}

VisionIllusionListViewController::VisionIllusionListViewController(NibNamedAfterClass nib)
    : PictureListViewController(nib, visionIllusionGallery, reuseIdentifier, [] { return Ref<PictureCellizable>(makeRef<VisionIllusionCellizable>()); })
{
}

void VisionIllusionListViewController::homeAction()
{
    // Without a navigation controller the action does nothing.
    if (KWNavigationController* stack = kwNavigationController())
        stack->popToRootViewControllerTransition(UIViewAnimationTransition::CurlDown);
}

Ref<PictureListTableViewCell> VisionIllusionListViewController::makeCell(std::string identifier) const
{
    return makeRef<VisionIllusionListTableViewCell>(CGRectZero, std::move(identifier));
}
