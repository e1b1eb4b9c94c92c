#pragma once

#include "Classes/PictureListTableViewCell.h"

class ColorTestCellizable;

// A row of the plate index: the two-digit number in a column on the left, the icon after it.
class ColorTestListTableViewCell final : public PictureListTableViewCell {
public:
    static constexpr CGFloat numberFontSize = 25;

    ColorTestListTableViewCell(const CGRect& frame, std::string reuseIdentifier);

    void setColorTestCellizable(ColorTestCellizable&);
    void setCellizable(PictureCellizable&) override;
    void layoutSubviews() override;
};
