/*
 * Draws Sloan letters as cairo shapes by walking the outline steps of a letter and scaling its 5 x
 * 5 unit cell to the wanted height. fillSloanLetter wraps appendSloanLetter with a fresh path and
 * a fill, while appendSloanLetter alone lets a caller gather several letters in one path.
 */
#include "content/SloanLetters.h"

#include "VisionScience/acuity/SloanLetterOutline.h"

namespace content {

bool isSloanLetter(char letter)
{
    return sloanLetters.find(letter) != std::string_view::npos;
}

void appendSloanLetter(cairo_t* cr, char letter, double x, double y, double height)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // One outline unit becomes a fifth of the height: at height 20 a stroke is 4 units wide.
    cairo_scale(cr, height / 5.0, height / 5.0);
    for (const acuity::OutlineStep& step : acuity::SloanLetterOutline::steps(letter)) {
        switch (step.kind) {
        case acuity::OutlineStep::Kind::Move:
            cairo_move_to(cr, step.x, step.y);
            break;
        case acuity::OutlineStep::Kind::Line:
            cairo_line_to(cr, step.x, step.y);
            break;
        case acuity::OutlineStep::Kind::Curve:
            cairo_curve_to(cr, step.x1, step.y1, step.x2, step.y2, step.x, step.y);
            break;
        case acuity::OutlineStep::Kind::Close:
            cairo_close_path(cr);
            break;
        }
    }
    // The path keeps device coordinates, so restoring leaves the letter where it was drawn.
    cairo_restore(cr);
}

void fillSloanLetter(cairo_t* cr, char letter, double x, double y, double height)
{
    // Drops any pending path, which would otherwise be filled along with the letter.
    cairo_new_path(cr);
    appendSloanLetter(cr, letter, x, y, height);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

}
