/*
 * Shows the colour plates one after another, each with an answer pad built to suit it, and
 * collects one answer per plate. showPlate sets up picture, entry and pad; padAction either edits
 * the entry of digits or shapes or passes a finished text to answer(), which records it and moves
 * m_index on. After the last plate the answers are scored into the session and the summary
 * follows. Answers stay untranslated throughout, and translation is applied to what is displayed.
 */
#include "Classes/CheckupPlateViewController.h"

#include "Classes/CheckupSummaryViewController.h"
#include "Classes/PictureGallery.h"
#include "Classes/PictureGalleryContent.h"
#include "Platform/UIKit/UIImage.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

#include <algorithm>
#include <array>

static KWClassRegistration<CheckupPlateViewController> registration;

namespace {

// The untranslated names serve as answer text, as translation keys and as the order in which
// chosen shapes are joined, so changing a name or the order changes the answers that are scored.
constexpr std::array<const char*, 4> shapeTitles { "Circle", "Cross", "Triangle", "Square" };
constexpr const char* boxAnswer = "Box %i";
constexpr CGFloat padWidth = 300;
constexpr CGFloat keyHeight = 34;
constexpr CGFloat padHeight = 150;
// Up to this many boxes the keys read "Box 1" and so on, two rows at most; a grid of more boxes
// gets keys titled with the number alone, seven to a row, all rows sharing the pad's height.
constexpr int namedBoxesAtMost = 6;
constexpr int numberedBoxesPerRow = 7;
constexpr CGFloat keyGap = 4;

// `count` keys side by side across the pad in row `row`.
CGRect keyFrame(int row, int column, int count, CGFloat height = keyHeight)
{
    // The gaps are taken off first: five keys share 300 - 16 = 284, 56.8 each, and column 1 starts
    // at 60.8.
    CGFloat width = (padWidth - keyGap * static_cast<CGFloat>(count - 1)) / static_cast<CGFloat>(count);
    return CGRectMake(static_cast<CGFloat>(column) * (width + keyGap), static_cast<CGFloat>(row) * (height + keyGap), width, height);
}

}

void CheckupPlateViewController::registerClass()
{
    UIClassDescription<CheckupPlateViewController, CheckupStepViewController>()
        .outlet("plateView", &CheckupPlateViewController::m_plateView)
        .outlet("padView", &CheckupPlateViewController::m_padView)
        .outlet("titleLabel", &CheckupPlateViewController::m_titleLabel)
        .outlet("entryLabel", &CheckupPlateViewController::m_entryLabel)
        .action("padAction", &CheckupPlateViewController::padAction)
        .registerClass();
}

void CheckupPlateViewController::viewDidLoad()
{
    CheckupStepViewController::viewDidLoad();
    m_plates = CheckupPlates::load();
    showPlate();
}

void CheckupPlateViewController::showPlate()
{
    // Also covers an empty plate list, for which no picture or pad is set up.
    if (m_index >= plateCount())
        return;
    const vision::plates::PlateAnswerKey& plate = m_plates[static_cast<size_t>(m_index)];
    if (m_titleLabel)
        m_titleLabel->setText(NSString::stringWithFormat(NSLocalizedString("Plate %i of %i"), m_index + 1, plateCount()));
    if (m_plateView) {
        std::optional page = PictureGalleryContent::readPage(colorTestGallery, plate.plate);
        // A page that cannot be read clears the view, so the previous plate's picture does not
        // stay beside the new pad.
        m_plateView->setImage(page ? page->image.get() : nullptr);
    }
    // The entry belongs to one plate and must be empty before the next one is shown.
    m_digits.clear();
    m_shapes.clear();
    showEntry();
    buildPad(plate);
}

void CheckupPlateViewController::addPadButton(const std::string& answer, CGRect frame)
{
    addPadButton(answer, NSLocalizedString(answer), frame);
}

void CheckupPlateViewController::addPadButton(const std::string& answer, const std::string& title, CGRect frame)
{
    Ref button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    // The answer is looked up by button and not read from the title, which may be translated or
    // shortened to a number.
    m_padAnswers[button.ptr()] = answer;
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setAccessibilityLabel(title);
    button->addTarget(this, &CheckupPlateViewController::padAction, UIControlEventTouchUpInside);
    m_padView->addSubview(button);
}

void CheckupPlateViewController::buildPad(const vision::plates::PlateAnswerKey& plate)
{
    if (!m_padView)
        return;
    // Buttons and map are emptied together. An entry left behind would hold the address of a
    // removed button, which a new button could later reuse.
    KWViewUtil::removeAllSubview(*m_padView);
    m_padAnswers.clear();
    switch (plate.pad) {
    case vision::plates::AnswerPad::Digits:
        // Two rows of five: digit 7 lands in row 1, column 2.
        for (int digit = 0; digit < 10; ++digit)
            addPadButton(std::to_string(digit), keyFrame(digit / 5, digit % 5, 5));
        addPadButton("OK", keyFrame(2, 0, 3));
        addPadButton("Nothing", keyFrame(2, 1, 3));
        addPadButton("Not sure", keyFrame(2, 2, 3));
        break;
    case vision::plates::AnswerPad::Shapes:
        for (int shape = 0; shape < static_cast<int>(shapeTitles.size()); ++shape)
            addPadButton(shapeTitles[static_cast<size_t>(shape)], keyFrame(0, shape, 4));
        addPadButton("OK", keyFrame(1, 0, 2));
        addPadButton("Nothing", keyFrame(1, 1, 2));
        break;
    case vision::plates::AnswerPad::Path:
        addPadButton("Path", keyFrame(0, 0, 2));
        addPadButton("No path", keyFrame(0, 1, 2));
        break;
    case vision::plates::AnswerPad::Boxes: {
        bool named = plate.boxCount <= namedBoxesAtMost;
        // Up to four boxes fill one row, five or six are split over two (5 gives 3 and 2), and
        // larger grids use seven to a row.
        int perRow = !named ? numberedBoxesPerRow : plate.boxCount > 4 ? (plate.boxCount + 1) / 2 : plate.boxCount;
        // Division rounded up: ten boxes at seven to a row give 16 / 7 = 2 rows.
        int rows = (plate.boxCount + perRow - 1) / perRow;
        // One more row is counted for "Nothing", with a gap above it. 28 boxes make 4 rows, so the
        // height is (150 - 16) / 5 = 26.8; with 3 rows the result, 34.5, is capped at 34.
        CGFloat height = named ? keyHeight : std::min(keyHeight, (padHeight - keyGap * static_cast<CGFloat>(rows)) / static_cast<CGFloat>(rows + 1));
        for (int box = 0; box < plate.boxCount; ++box) {
            // The answer reads "Box 3" even where the key shows a bare 3, so scoring meets one
            // form for both layouts.
            std::string answer = NSString::stringWithFormat(boxAnswer, box + 1);
            std::string title = named ? NSString::stringWithFormat(NSLocalizedString(boxAnswer), box + 1) : std::to_string(box + 1);
            addPadButton(answer, title, keyFrame(box / perRow, box % perRow, perRow, height));
            // The button just added is the last subview. Its spoken label becomes the full "Box 3"
            // in place of the bare number.
            if (!named)
                m_padView->subviews().back()->setAccessibilityLabel(NSString::stringWithFormat(NSLocalizedString(boxAnswer), box + 1));
        }
        addPadButton("Nothing", keyFrame(rows, 0, 1, height));
        break;
    }
    }
}

void CheckupPlateViewController::showEntry()
{
    if (!m_entryLabel)
        return;
    std::string shapes;
    // Walking the fixed list instead of the set gives the same order whatever order the shapes
    // were tapped in.
    for (const char* shape : shapeTitles) {
        if (m_shapes.count(shape))
            shapes += (shapes.empty() ? "" : " ") + NSLocalizedString(shape);
    }
    m_entryLabel->setText(!m_digits.empty() ? m_digits : shapes);
}

// The same text as showEntry displays, but untranslated, because it goes to scoring. Tapping Cross
// and then Circle gives "Circle Cross"; digits take precedence over shapes.
std::string CheckupPlateViewController::entry() const
{
    if (!m_digits.empty())
        return m_digits;
    std::string shapes;
    for (const char* shape : shapeTitles) {
        if (m_shapes.count(shape))
            shapes += shapes.empty() ? shape : std::string(" ") + shape;
    }
    return shapes;
}

void CheckupPlateViewController::padAction(UIButton* key)
{
    // After the last answer m_index equals plateCount(), so taps during the move to the summary
    // end here and answer() never indexes past the plates.
    if (!key || m_index >= plateCount())
        return;
    auto found = m_padAnswers.find(key);
    if (found == m_padAnswers.end())
        return;
    // A copy, because answer() can rebuild the pad, and that clears the map the string lives in
    // while it is still in use.
    const std::string title = found->second;
    if (title.size() == 1 && title[0] >= '0' && title[0] <= '9') {
        // No plate carries more than a two-digit number.
        if (m_digits.size() < 2)
            m_digits += title;
        showEntry();
        return;
    }
    for (const char* shape : shapeTitles) {
        if (title == shape) {
            // A shape chosen twice is taken back.
            if (!m_shapes.erase(title))
                m_shapes.insert(title);
            showEntry();
            return;
        }
    }
    if (title == "OK") {
        // OK on an empty entry is ignored; seeing nothing has its own key.
        if (std::string entered = entry(); !entered.empty())
            answer(entered);
        return;
    }
    // What remains, such as "Nothing", "Path" or "Box 3", is a complete answer by itself, and
    // digits or shapes entered before it are dropped.
    answer(title);
}

void CheckupPlateViewController::answer(const std::string& text)
{
    // Recorded before m_index moves, since the index still names the plate being answered.
    m_answers.push_back({ m_plates[static_cast<size_t>(m_index)].plate, text });
    if (++m_index < plateCount()) {
        showPlate();
        return;
    }
    // The score has to be in the session before the summary screen is created with it.
    session().setColour(CheckupPlates::score(m_plates, m_answers));
    pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupSummaryViewController>(&session()));
}
