#include "Classes/ColorTestImageBrowseView.h"

#include "Classes/PictureGallery.h"

ColorTestImageBrowseView::ColorTestImageBrowseView(const CGRect& frame)
    : PictureBrowseView(frame, colorTestGallery, { true, 0.5f })
{
    // A screen reader reading the answer out would give the plate away.
    setAccessibilityElementsHidden(true);
}
