#pragma once

#include "Classes/PictureListTableViewCell.h"

class VisionIllusionCellizable;

// A row of the illusion index: the icon filling the left of the row, "number: title" beside it.
class VisionIllusionListTableViewCell final : public PictureListTableViewCell {
public:
    static constexpr double iconAspect = 1.7;

    VisionIllusionListTableViewCell(const CGRect& frame, std::string reuseIdentifier);

    void setVisionIllusionCellizable(VisionIllusionCellizable&);
    void setCellizable(PictureCellizable&) override;
    void layoutSubviews() override;
};
