#pragma once

#include "Classes/ColorIQErrorPlotView.h"
#include "KWLibrary/KWViewController.h"
#include "VisionScience/arrangement/ArrangementAnalysis.h"

#include <cstdint>
#include <optional>

class UILabel;

// The colour ordering test's result: the score of the board beneath it, 0 for a perfect order, and
// below it the error pattern of the same arrangement: its error score, its confusion axis and the
// polar error plot. Both of its buttons go back to that board as the user left it.
class ColorIQResultViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    ~ColorIQResultViewController() override;
    static void registerClass();

    // Read once, when the view loads.
    std::int32_t score() const { return m_score; }
    void setScore(std::int32_t score) { m_score = score; }

    // Read once, when the view loads, like the score; without one the pattern's views stay empty.
    const std::optional<vision::arrangement::ArrangementAnalysis>& analysis() const { return m_analysis; }
    void setAnalysis(const vision::arrangement::ArrangementAnalysis& analysis) { m_analysis = analysis; }

    UILabel* resultLabel() const { return m_resultLabel.get(); }
    UILabel* errorScoreLabel() const { return m_errorScoreLabel.get(); }
    UILabel* confusionAxisLabel() const { return m_confusionAxisLabel.get(); }
    UILabel* momentLabel() const { return m_momentLabel.get(); }
    ColorIQErrorPlotView* errorPlotView() const { return m_errorPlotView.get(); }

    void viewDidLoad() override;

    void testAgainAction();
    void homeAction();

private:
    void showAnalysis(const vision::arrangement::ArrangementAnalysis&);

    std::int32_t m_score { 0 };
    std::optional<vision::arrangement::ArrangementAnalysis> m_analysis;
    RefPtr<UILabel> m_resultLabel;
    RefPtr<UILabel> m_errorScoreLabel;
    RefPtr<UILabel> m_confusionAxisLabel;
    RefPtr<UILabel> m_momentLabel;
    RefPtr<ColorIQErrorPlotView> m_errorPlotView;
};
