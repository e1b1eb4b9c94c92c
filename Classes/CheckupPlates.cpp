#include "Classes/CheckupPlates.h"

#include "Classes/PictureGallery.h"
#include "Classes/PictureGalleryContent.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/Foundation/NSString.h"

namespace CheckupPlates {

namespace {

// The gallery's kinds (TYPE 1 to 5: grid, boxes, trace, number, graphic) and their pads.
Pad padOfKind(int type)
{
    switch (type) {
    case 2:
        return Pad::Boxes;
    case 3:
        return Pad::Path;
    case 5:
        return Pad::Shapes;
    default:
        return Pad::Digits;
    }
}

}

std::vector<Plate> load()
{
    std::vector<Plate> plates;
    for (const PictureGalleryContent::ListRow& row : PictureGalleryContent::readListRows(colorTestGallery))
        plates.push_back({ row.pk, padOfKind(row.type), 4 });
    return plates;
}

CheckupSession::ColourOutcome score(const std::vector<Plate>&, const std::vector<Answer>& answers)
{
    CheckupSession::ColourOutcome outcome;
    outcome.finding = "Undetermined";
    int nothing = 0;
    for (const Answer& answer : answers)
        nothing += answer.text == "Nothing" || answer.text == "No path" ? 1 : 0;
    outcome.detail = NSString::stringWithFormat("%i plates answered, %i with nothing seen", static_cast<int>(answers.size()), nothing);
    return outcome;
}

}
