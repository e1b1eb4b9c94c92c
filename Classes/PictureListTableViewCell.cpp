/*
 * Puts an icon view and a label into the content view once, at construction; show() then replaces
 * both image and text, so a reused cell keeps neither from its former row.
 */
#include "Classes/PictureListTableViewCell.h"

#include "Classes/PictureCellizable.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

PictureListTableViewCell::PictureListTableViewCell(const CGRect& frame, std::string reuseIdentifier)
    : UITableViewCell(frame, std::move(reuseIdentifier))
    , m_iconView(makeRef<UIImageView>())
    , m_titleLabel(makeRef<UILabel>())
{
    contentView().addSubview(m_iconView);
    contentView().addSubview(m_titleLabel);
}

void PictureListTableViewCell::show(PictureCellizable& row, std::string text)
{
    m_iconView->setImage(row.icon());
    m_titleLabel->setText(std::move(text));
}
