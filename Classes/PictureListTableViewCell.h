#pragma once

#include "Platform/UIKit/UITableViewCell.h"

class PictureCellizable;
class UIImageView;
class UILabel;

// A row of a gallery's index list: the picture's icon and a text, laid out by each gallery's cell.
class PictureListTableViewCell : public UITableViewCell {
public:
    UIImageView& iconView() const { return m_iconView; }
    UILabel& titleLabel() const { return m_titleLabel; }

    // Shows the row through the gallery's own setter.
    virtual void setCellizable(PictureCellizable&) = 0;

protected:
    PictureListTableViewCell(const CGRect& frame, std::string reuseIdentifier);
    void show(PictureCellizable&, std::string text);

private:
    Ref<UIImageView> m_iconView;
    Ref<UILabel> m_titleLabel;
};
