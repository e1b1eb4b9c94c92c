/*
 * Ties the shared picture page to the illusion gallery's content and layout.
 */
#include "Classes/VisionIllusionImageBrowseView.h"

#include "Classes/PictureGallery.h"

VisionIllusionImageBrowseView::VisionIllusionImageBrowseView(const CGRect& frame)
    : PictureBrowseView(frame, visionIllusionGallery, { false, 1.0f })
{
}
