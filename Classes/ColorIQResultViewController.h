#pragma once

#include "KWLibrary/KWViewController.h"

#include <cstdint>

class UILabel;

// The colour ordering test's result: the score of the board beneath it, 0 for a perfect order.
// Both of its buttons go back to that board as the user left it.
class ColorIQResultViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    ~ColorIQResultViewController() override;
    static void registerClass();

    // Read once, when the view loads.
    std::int32_t score() const { return m_score; }
    void setScore(std::int32_t score) { m_score = score; }

    UILabel* resultLabel() const { return m_resultLabel.get(); }

    void viewDidLoad() override;

    void testAgainAction();
    void homeAction();

private:
    std::int32_t m_score { 0 };
    RefPtr<UILabel> m_resultLabel;
};
