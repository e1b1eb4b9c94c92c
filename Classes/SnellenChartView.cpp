/*
 * Lays out the chart picture with a button beside each line and turns a button press into a line
 * number. The constructor makes the image view and one button per title, and setType then places,
 * enables or removes those same buttons, so a change of type creates none. Titles, denominators,
 * positions and buttons are parallel lists in which index i stands for line i + 1; they have to
 * keep the same order.
 */
#include "Classes/SnellenChartView.h"

#include "Classes/SnellenChartViewDelegate.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIScreen.h"

#include <algorithm>
#include <cmath>
#include <span>

SnellenChartView::SnellenChartView(const CGRect& frame)
    : TapAwareScrollView(frame)
    , m_snellenChartImageView(makeRef<UIImageView>())
{
    setDirectionalLockEnabled(true);
    // Eleven buttons are made although the standard chart places eight, so that each index in the
    // array matches its title.
    m_buttonArray.reserve(snellenLineTitles.size());
    for (const char* title : snellenLineTitles) {
        Ref button = UIButton::buttonWithType(UIButtonType::RoundedRect);
        KWViewUtil::setTitleForAllState(button, title);
        button->setFont(UIFont::boldSystemFontOfSize(buttonFontSize).ptr());
        button->addTarget(this, &SnellenChartView::buttonAction, UIControlEventTouchUpInside);
        m_buttonArray.push_back(std::move(button));
    }
    addSubview(m_snellenChartImageView);
    // Comes last because it uses the image view and the buttons set up above.
    setType(0);
}

SnellenChartView::~SnellenChartView()
{
    // The buttons outlive the view only if someone else holds them; their target must not dangle.
    for (auto& button : m_buttonArray)
        button->removeTarget(this, UIControlEventAllTouchEvents);
}

void SnellenChartView::setType(int type)
{
    m_type = type;

    RefPtr<UIImage> picture;
    // Stays empty for types other than 0, so those get no picture, no buttons and nothing to
    // scroll.
    std::span<const int> positions;
    if (type == 0) {
        picture = UIImage::imageNamed(chartPictureName);
        positions = snellenLinePositions;
    }

    CGSize size = picture ? picture->size() : CGSizeZero;
    m_snellenChartImageView->setImage(picture.get());
    // On a screen taller than the chart, the chart keeps its size and stands centred on the
    // white around it.
    CGFloat top = picture ? std::floor(std::max<CGFloat>(0, bounds().size.height - size.height) / 2) : 0;
    // In a view 460 points high a chart of 400 starts at 30. A chart taller than the view starts
    // at 0 and scrolls.
    m_snellenChartImageView->setFrame(CGRectMake(0, top, size.width, size.height));
    setContentSize(size);

    // All buttons come off first, or those of the previous type would stay in the view. Adding
    // them again also puts them above the picture.
    for (auto& button : m_buttonArray)
        button->removeFromSuperview();
    // Scale and density are read now; a later change reaches the buttons only through another call
    // of setType.
    acuity::OptotypeDisplay display = screenDisplay();
    for (size_t line = 0; line < positions.size() && line < m_buttonArray.size(); ++line) {
        UIButton& button = m_buttonArray[line];
        // The positions are measured from the top of the picture, so they shift with it: with the
        // chart at 30, the first button is at 148.
        button.setFrame(CGRectMake(buttonX, top + static_cast<CGFloat>(positions[line]), buttonSize.width, buttonSize.height));
        button.setEnabled(display.canDraw(acuity::OptotypeDisplay::pointsForSnellenDenominator(snellenLineDenominators[line])));
        addSubview(button);
    }
}

acuity::OptotypeDisplay SnellenChartView::screenDisplay()
{
    const UIScreen& screen = UIScreen::mainScreen();
    std::optional<CGFloat> ppi = screen.pixelsPerInch();
    return acuity::OptotypeDisplay(screen.nativeScale(), ppi ? std::optional<double>(*ppi) : std::nullopt);
}

std::vector<std::string> SnellenChartView::linesNotOffered(const acuity::OptotypeDisplay& display)
{
    std::vector<std::string> titles;
    // Runs over the positions, not the titles, so the three lines without a button are never
    // named. The test is the same as in setType, which keeps the message and the disabled buttons
    // in agreement.
    for (size_t line = 0; line < snellenLinePositions.size(); ++line) {
        if (!display.canDraw(acuity::OptotypeDisplay::pointsForSnellenDenominator(snellenLineDenominators[line])))
            titles.emplace_back(snellenLineTitles[line]);
    }
    return titles;
}

void SnellenChartView::buttonAction(UIButton* sender)
{
    for (size_t index = 0; index < m_buttonArray.size(); ++index) {
        if (m_buttonArray[index].ptr() != sender)
            continue;
        if (m_snellenChartViewDelegate)
            m_snellenChartViewDelegate->didTapAtLine(static_cast<int>(index) + 1, m_type);
        return;
    }
}
