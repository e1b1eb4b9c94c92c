/*
 * Shows one illusion row as numbered title text beside an icon whose width follows the row height.
 */
#include "Classes/VisionIllusionListTableViewCell.h"

#include "Classes/VisionIllusionCellizable.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

VisionIllusionListTableViewCell::VisionIllusionListTableViewCell(const CGRect& frame, std::string reuseIdentifier)
    : PictureListTableViewCell(frame, std::move(reuseIdentifier))
{
}

void VisionIllusionListTableViewCell::setVisionIllusionCellizable(VisionIllusionCellizable& row)
{
    // Order 3 with the title "Spiral" reads "3: Spiral".
    show(row, NSString::stringWithFormat("%i: %@", row.order(), row.title()));
}

void VisionIllusionListTableViewCell::setCellizable(PictureCellizable& row)
{
    // The unchecked cast needs a row of the illusion type, which the illusion list's row factory
    // makes.
    setVisionIllusionCellizable(static_cast<VisionIllusionCellizable&>(row));
}

void VisionIllusionListTableViewCell::layoutSubviews()
{
    PictureListTableViewCell::layoutSubviews();
    CGSize size = contentView().bounds().size;
    // A row 40 high and 320 wide gets an icon 68 wide and a title 250 wide starting at 70.
    auto iconWidth = static_cast<float>(static_cast<double>(size.height) * iconAspect);
    iconView().setFrame(CGRectMake(0, 0, iconWidth, size.height));
    titleLabel().setFrame(CGRectMake(iconWidth + 2, 0, size.width - iconWidth - 2, size.height));
}
