/*
 * Keeps three subviews for the page's whole life, of which either the picture or the two texts are
 * attached at a time. Setting the key fills all three from the gallery row and lays out both sides
 * at once, so a flip only swaps subviews inside an animated transition. The side now showing is
 * read from the picture's superview rather than kept in a flag.
 */
#include "Classes/PictureBrowseView.h"

#include "Classes/PictureGalleryContent.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIStringDrawing.h"

#include <climits>

namespace {

// As many lines as the text needs.
constexpr int unlimitedLines = INT_MAX;
constexpr CGFloat unlimitedHeight = 2147483648.0f;
constexpr CGFloat textMargin = 20;

// Empty text counts as zero height, so it takes no room and leaves the other text centred on the
// page's middle.
CGFloat measuredHeight(const UILabel& label, CGFloat width)
{
    if (label.text().empty())
        return 0;
    return sizeWithFont(label.text(), label.font(), CGSizeMake(width, unlimitedHeight), UILineBreakMode::WordWrap).height;
}

Ref<UILabel> makeLabel(Ref<UIFont> font)
{
    auto label = makeRef<UILabel>();
    label->setNumberOfLines(unlimitedLines);
    label->setTextAlignment(UITextAlignment::Center);
    label->setFont(font.ptr());
    return label;
}

} // namespace

PictureBrowseView::PictureBrowseView(const CGRect& frame, const PictureGallery& gallery, BackSide backSide)
    : UIView(frame)
    , m_gallery(gallery)
    , m_backSide(backSide)
    , m_firstLabel(makeLabel(UIFont::boldSystemFontOfSize(UIFont::systemFontSize() + 3)))
    , m_visionIllusionImage(makeRef<UIImageView>())
    , m_lblDescription(makeLabel(UIFont::systemFontOfSize(UIFont::systemFontSize())))
{
    setBackgroundColor(UIColor::whiteColor().ptr());
    addSubview(m_visionIllusionImage);
}

PictureBrowseView::~PictureBrowseView() = default;

bool PictureBrowseView::showsFront() const
{
    return m_visionIllusionImage->superview() == this;
}

// When the row cannot be read, the earlier picture and texts stay while the new key is kept.
void PictureBrowseView::setImagePk(int pk)
{
    m_imagePk = pk;
    if (auto page = PictureGalleryContent::readPage(m_gallery, pk)) {
        m_visionIllusionImage->setImage(page->image.get());
        m_firstLabel->setText(std::move(page->firstText));
        m_lblDescription->setText(std::move(page->description));
    }
    layOut();
}

void PictureBrowseView::layOut()
{
    CGSize size = frame().size;
    CGFloat cx = size.width * 0.5f;
    CGFloat cy = size.height * 0.5f;

    UIImage* image = m_visionIllusionImage->image();
    KWViewUtil::setFrameSize(m_visionIllusionImage, image ? image->size() : CGSizeZero);
    m_visionIllusionImage->setCenter(CGPointMake(cx, cy));

    // The labels are centred, so the margin is split between both sides: a page 320 wide gives
    // text 300 wide with 10 free on each side.
    CGFloat textWidth = size.width - textMargin;
    CGFloat h1 = measuredHeight(m_firstLabel, textWidth);
    KWViewUtil::setFrameSize(m_firstLabel, textWidth, h1);
    if (m_backSide.firstTextAlignedLeft)
        m_firstLabel->setTextAlignment(UITextAlignment::Left);
    CGFloat h2 = measuredHeight(m_lblDescription, textWidth);
    KWViewUtil::setFrameSize(m_lblDescription, textWidth, h2);
    m_lblDescription->setTextAlignment(UITextAlignment::Left);

    // With cy 200, h1 20, h2 100 and a drop of 0.5, the upper text spans 140 to 160 and the
    // description 160 to 260, so they just touch. A drop of 1 leaves a gap of 10, half the upper
    // text's height.
    m_firstLabel->setCenter(CGPointMake(cx, cy - h2 * 0.5f));
    m_lblDescription->setCenter(CGPointMake(cx, cy + h1 * m_backSide.descriptionDrop));
}

void PictureBrowseView::flip()
{
    if (m_isFilping)
        return;
    m_isFilping = true;
    // Must be read before the subviews are swapped, because removing the picture changes the
    // answer.
    bool turningToBack = showsFront();
    UIView::beginAnimations();
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector(&PictureBrowseView::animationDidStop);
    UIView::setAnimationDuration(flipDuration);
    UIView::setAnimationTransition(turningToBack ? UIViewAnimationTransition::FlipFromRight : UIViewAnimationTransition::FlipFromLeft, this, true);
    if (turningToBack) {
        m_visionIllusionImage->removeFromSuperview();
        insertSubview(m_firstLabel, 0);
        insertSubview(m_lblDescription, 0);
    } else {
        m_lblDescription->removeFromSuperview();
        m_firstLabel->removeFromSuperview();
        insertSubview(m_visionIllusionImage, 0);
    }
    UIView::commitAnimations();
}

void PictureBrowseView::didClickInfoButton(NSObject*)
{
    flip();
}

void PictureBrowseView::animationDidStop(const std::string&, bool, void*)
{
    // Cleared whether or not the animation finished, so a flip cut short does not block later
    // ones.
    m_isFilping = false;
}
