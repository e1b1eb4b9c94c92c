#pragma once

#include "Classes/PictureBrowseView.h"

// A page of the colour-vision plate gallery: the correct answer right above the description.
class ColorTestImageBrowseView final : public PictureBrowseView {
public:
    explicit ColorTestImageBrowseView(const CGRect& frame = CGRectZero);

    int colorTestImagePk() const { return imagePk(); }
    void setColorTestImagePk(int pk) { setImagePk(pk); }
    UILabel& lblAnswer() const { return firstLabel(); }
};
