#include "Classes/ColorTestImageBrowseView.h"

#include "Classes/PictureGallery.h"

ColorTestImageBrowseView::ColorTestImageBrowseView(const CGRect& frame)
    : PictureBrowseView(frame, colorTestGallery, { true, 0.5f })
{
}
