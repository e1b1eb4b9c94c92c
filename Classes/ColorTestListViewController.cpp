/*
 * Fits the shared picture list to the colour plates. The constructor hands the base the gallery,
 * the cell identifier and a factory for row objects; makeCell and sectionTitle then override the
 * two steps that differ here, and sectionTitle returns to the base for the text once the index has
 * passed its check.
 */
#include "Classes/ColorTestListViewController.h"

#include "Classes/ColorTestCellizable.h"
#include "Classes/ColorTestListTableViewCell.h"
#include "Classes/PictureGallery.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<ColorTestListViewController> registration;

namespace {

// Where the section check is reported from.
constexpr NSAssertionPlace kSectionCheck { "Classes/ColorTestListViewController", 176 };

} // namespace

void ColorTestListViewController::registerClass()
{
    UIClassDescription<ColorTestListViewController, PictureListViewController>().registerClass();
}

ColorTestListViewController::ColorTestListViewController(NibNamedAfterClass nib)
    : PictureListViewController(nib, colorTestGallery, reuseIdentifier, [] { return Ref<PictureCellizable>(makeRef<ColorTestCellizable>()); })
{
}

void ColorTestListViewController::homeAction()
{
    // Without a navigation stack around the screen the action does nothing.
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

Ref<PictureListTableViewCell> ColorTestListViewController::makeCell(std::string identifier) const
{
    return makeRef<ColorTestListTableViewCell>(CGRectZero, std::move(identifier));
}

const char* ColorTestListViewController::sectionTitle(int section) const
{
    // The sign is tested first, because a negative section cast to size_t would turn into a huge
    // number. With five titles, 4 passes and 5 is reported.
    NSAssertInMethodAt(section >= 0 && static_cast<size_t>(section) < colorTestTypeTitles.size(), kSectionCheck, "tableView:titleForHeaderInSection:", this,
        "!! OUT OF Bounder !!");
    return PictureListViewController::sectionTitle(section);
}
