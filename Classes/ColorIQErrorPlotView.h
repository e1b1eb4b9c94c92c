#pragma once

#include "Platform/UIKit/UIView.h"
#include "VisionScience/arrangement/ArrangementAnalysis.h"

#include <optional>

class CGImage;

// The colour ordering test's polar error plot, drawn as arrangement-test score sheets draw it: the
// board's colours round a circle at their hue angles (red to the right, yellow at the top), each
// block's error outwards from the inner circle of no error, the normal range shaded, and the
// confusion axis, when there is one, as a line through the centre.
class ColorIQErrorPlotView : public UIView {
public:
    using UIView::UIView;
    static void registerClass();

    // Nothing drawn but the empty circle until the view has an arrangement.
    void setAnalysis(const vision::arrangement::ArrangementAnalysis&);
    const std::optional<vision::arrangement::ArrangementAnalysis>& analysis() const { return m_analysis; }

    // Where the plot puts an error at a hue angle (degrees), in the view's coordinates. Errors
    // beyond the scale stay on its outer circle.
    CGPoint pointForError(double hue, double error) const;

    void drawRect(const CGRect&) override;

private:
    // The whole plot, as drawn below.
    void drawPlot(CGContext&) const;
    static void addCircle(CGContext&, CGPoint middle, CGFloat radius);
    CGPoint plotCenter() const;
    CGFloat radiusForError(double error) const;
    CGPoint pointAtRadius(double hue, CGFloat radius) const;
    void addErrorLine(CGContext&, const vision::arrangement::ArrangementAnalysis&) const;
    void drawScale(CGContext&) const;
    void drawNormalRange(CGContext&) const;
    void fillErrors(CGContext&, const vision::arrangement::ArrangementAnalysis&) const;
    void strokeErrors(CGContext&, const vision::arrangement::ArrangementAnalysis&) const;
    void drawConfusionAxis(CGContext&, const vision::arrangement::ArrangementAnalysis&) const;
    void drawColourRing(CGContext&) const;

    std::optional<vision::arrangement::ArrangementAnalysis> m_analysis;
    // The plot as last drawn, with the size and the scale it was drawn at: its many curves cost
    // more than a frame can spare, and it changes only with the analysis.
    RefPtr<CGImage> m_picture;
    CGSize m_pictureSize { 0, 0 };
    CGFloat m_pictureScale { 0 };
};
