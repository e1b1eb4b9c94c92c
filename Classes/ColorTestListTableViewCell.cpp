/*
 * Shows a row of the plate index as a number with the plate's icon to its right, on top of what
 * the base picture cell does.
 */
#include "Classes/ColorTestListTableViewCell.h"

#include "Classes/ColorTestCellizable.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

ColorTestListTableViewCell::ColorTestListTableViewCell(const CGRect& frame, std::string reuseIdentifier)
    : PictureListTableViewCell(frame, std::move(reuseIdentifier))
{
    titleLabel().setFont(UIFont::systemFontOfSize(numberFontSize).ptr());
}

void ColorTestListTableViewCell::setColorTestCellizable(ColorTestCellizable& row)
{
    // Pads to two digits: order 3 shows as "03:", 12 as "12:".
    show(row, NSString::stringWithFormat("%02i:", row.order()));
}

void ColorTestListTableViewCell::setCellizable(PictureCellizable& row)
{
    // The cast is unchecked, so this cell may be given only ColorTestCellizable rows.
    setColorTestCellizable(static_cast<ColorTestCellizable&>(row));
}

void ColorTestListTableViewCell::layoutSubviews()
{
    // The base lays out first, so that the frames set below are the ones that stay.
    PictureListTableViewCell::layoutSubviews();
    CGFloat height = contentView().bounds().size.height;
    titleLabel().setFrame(CGRectMake(5, 0, 50, height));
    // The icon fills the height and keeps its proportions: at height 44, a 100 by 50 picture
    // becomes 88 wide.
    UIImage* icon = iconView().image();
    CGSize size = icon ? icon->size() : CGSizeZero;
    // Without an icon the row keeps an empty square where it would be.
    CGFloat width = size.height > 0 ? height * size.width / size.height : height;
    iconView().setFrame(CGRectMake(60, 0, width, height));
}
