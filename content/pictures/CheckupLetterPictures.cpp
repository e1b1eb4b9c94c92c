#include "content/pictures/CheckupLetterPictures.h"

#include "content/Canvas.h"
#include "content/SloanLetters.h"

namespace content {

namespace {

// Twice the top line's 50 points, so that even a screen of three or four pixels per point only
// ever draws the picture smaller.
constexpr double letterPoints = 100;

}

std::string checkupLetterFileName(char letter)
{
    return std::string("checkup_letter_") + letter + ".png";
}

void drawCheckupLetterPictures(std::vector<BundlePicture>& pictures)
{
    for (char letter : sloanLetters) {
        Canvas canvas(letterPoints, letterPoints);
        cairo_set_source_rgb(canvas.cr(), 0, 0, 0);
        fillSloanLetter(canvas.cr(), letter, 0, 0, letterPoints);
        pictures.push_back({ checkupLetterFileName(letter), canvas.png() });
    }
}

}
