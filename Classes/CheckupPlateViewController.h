#pragma once

#include "Classes/CheckupPlates.h"
#include "Classes/CheckupStepViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The check-up's colour part: each plate of the gallery in turn, its picture alone, with the
// answer pad that fits it (digits with "OK", "Nothing", "Not sure"; shapes; "Path" and "No
// path"; boxes). After the last plate the answers are scored and the summary follows.
class CheckupPlateViewController : public CheckupStepViewController {
public:
    using CheckupStepViewController::CheckupStepViewController;
    static void registerClass();
    // Every answer a pad key stands for, in English, which its title translates ("Box %i" numbered).
    static constexpr const char* padAnswers[] = { "OK", "Nothing", "Not sure", "Circle", "Cross", "Triangle", "Square", "Path", "No path", "Box %i" };

    int plateIndex() const { return m_index; }
    int plateCount() const { return static_cast<int>(m_plates.size()); }
    const std::vector<vision::plates::PlateReport>& answers() const { return m_answers; }

    void viewDidLoad() override;

    // The pad's buttons: a digit or shape is entered, the rest answer the plate.
    void padAction(UIButton*);

private:
    void showPlate();
    void buildPad(const vision::plates::PlateAnswerKey&);
    // `answer` is what the key stands for, in the scoring's own words; its title is that in the
    // person's language.
    void addPadButton(const std::string& answer, CGRect frame);
    void addPadButton(const std::string& answer, const std::string& title, CGRect frame);
    std::string entry() const;
    void answer(const std::string& text);
    void showEntry();

    std::vector<vision::plates::PlateAnswerKey> m_plates;
    std::vector<vision::plates::PlateReport> m_answers;
    int m_index { 0 };
    // The digits typed, or the shapes chosen, before "OK".
    std::string m_digits;
    std::set<std::string> m_shapes;
    std::map<const UIButton*, std::string> m_padAnswers;
    RefPtr<UIImageView> m_plateView;
    RefPtr<UIView> m_padView;
    RefPtr<UILabel> m_titleLabel;
    RefPtr<UILabel> m_entryLabel;
};
