#pragma once

#include "Classes/PictureBrowseView.h"

// A page of the illusion gallery: the title above the description, half its height apart.
class VisionIllusionImageBrowseView final : public PictureBrowseView {
public:
    explicit VisionIllusionImageBrowseView(const CGRect& frame = CGRectZero);

    int visionIllusionImagePk() const { return imagePk(); }
    void setVisionIllusionImagePk(int pk) { setImagePk(pk); }
    UILabel& lblTitle() const { return firstLabel(); }
};
