#pragma once

#include "Platform/UIKit/UIView.h"

#include <string>

// One line of the check-up's acuity letters, black on white, centred in the view: the letters a
// letter width apart, as letter charts space them, closer only where a line of the largest sizes
// would not fit the screen; a small mark under the letter to be named next. The letters are the
// eye chart's: filled outlines whose cells start on whole device pixels, as high as the display
// rule draws their size.
class CheckupLetterLineView : public UIView {
public:
    using UIView::UIView;
    static void registerClass();

    // `letterPoints` high (CheckupDisplay::drawnPoints); `markedLetter` is the index of the marked letter, or -1 for none.
    void setLine(std::string letters, double letterPoints, int markedLetter);
    const std::string& letters() const { return m_letters; }
    double letterPoints() const { return m_letterPoints; }
    int markedLetter() const { return m_markedLetter; }

    // Where letter `index` of the line is drawn.
    CGRect letterRect(int index) const;

    void drawRect(const CGRect&) override;

private:
    std::string m_letters;
    double m_letterPoints { 0 };
    int m_markedLetter { -1 };
};
