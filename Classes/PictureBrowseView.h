#pragma once

#include "Platform/UIKit/UIView.h"

#include <string>

class UIImageView;
class UILabel;
struct PictureGallery;

// One page of a gallery browser. The front shows the picture at its own size, centred on white;
// the back shows two texts of the same row stacked about the middle: an upper, bold one and the
// description. A flip turns the page from one side to the other in 0.75 s.
class PictureBrowseView : public UIView {
public:
    static constexpr double flipDuration = 0.75;

    ~PictureBrowseView() override;

    // Turns to the other side; ignored while a flip runs.
    void flip();
    void didClickInfoButton(NSObject* sender);
    void animationDidStop(const std::string& animationID, bool finished, void* context);

    bool isFilping() const { return m_isFilping; }
    bool showsFront() const;
    UIImageView& visionIllusionImage() const { return m_visionIllusionImage; }
    UILabel& lblDescription() const { return m_lblDescription; }

protected:
    // How the back side of one gallery's pages differs from the other's.
    struct BackSide {
        bool firstTextAlignedLeft;
        // The description's centre lies this many upper-text heights below the page's middle.
        CGFloat descriptionDrop;
    };
    PictureBrowseView(const CGRect&, const PictureGallery&, BackSide);

    int imagePk() const { return m_imagePk; }
    // Stores the key, reads its row and lays the page out.
    void setImagePk(int);
    UILabel& firstLabel() const { return m_firstLabel; }

private:
    void layOut();

    const PictureGallery& m_gallery;
    BackSide m_backSide;
    int m_imagePk { 0 };
    Ref<UILabel> m_firstLabel;
    Ref<UIImageView> m_visionIllusionImage;
    Ref<UILabel> m_lblDescription;
    bool m_isFilping { false };
};
