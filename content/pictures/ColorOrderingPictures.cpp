/*
 * Draws the board, the tool bar strip and the two buttons of the colour ordering screen as
 * separate pictures and appends them to the caller's list. On the board, a well takes its left
 * edge from its row and its top from slotTop. Both buttons start from the same drawButtonFace and
 * add a symbol in the bar green.
 */
#include "content/pictures/ColorOrderingPictures.h"

#include "content/Canvas.h"
#include "content/pictures/Palette.h"
#include "content/pictures/Shapes.h"

namespace content {

namespace {

constexpr double boardWidth = 320;
constexpr double boardHeight = 480;
constexpr double blockSize = 43;
constexpr double toolBarWidth = 104;
constexpr double buttonSize = 64;

// Grey without a tint, so that the surround does not shift how the blocks' colours look.
constexpr Rgb boardGrey { 0.80, 0.80, 0.80 };
constexpr Rgb wellGrey { 0.71, 0.71, 0.71 };
constexpr Rgb fixedWellGrey { 0.63, 0.63, 0.63 };

// Expects a slot from 0 to 9. Slots 1 to 8 are 46 units apart, which leaves 3 between blocks of
// 43. The end slots stand 5 units off: slot 0 ends at 53 and slot 1 starts at 58.
double slotTop(int slot)
{
    if (slot == 0)
        return 10;
    if (slot == 9)
        return 428;
    return 46 * slot + 12;
}

PngBytes drawBackground()
{
    Canvas canvas(boardWidth, boardHeight);
    cairo_t* cr = canvas.cr();
    setColour(cr, boardGrey);
    cairo_paint(cr);
    for (int row = 0; row < 4; ++row) {
        // Rows run upright and count from the right: row 0 starts at 270 and row 3 at 120, clear
        // of the 104-unit tool bar.
        const double left = 270 - 50 * row;
        // A channel down each row, with a well under every slot, so that an open slot shows
        // where the dragged block will land.
        fillRoundedRectangle(cr, left - 2, 8, blockSize + 4, 465, 8, mix(boardGrey, wellGrey, 0.45));
        for (int slot = 0; slot < 10; ++slot) {
            const bool fixed = slot == 0 || slot == 9;
            fillRoundedRectangle(cr, left, slotTop(slot), blockSize, blockSize, 6, fixed ? fixedWellGrey : wellGrey);
        }
    }
    return canvas.png();
}

// The strip starts 20 units left of the canvas, so its left corners, with a radius of 18, fall
// outside and that edge stays straight.
PngBytes drawToolBar()
{
    Canvas canvas(toolBarWidth, boardHeight);
    cairo_t* cr = canvas.cr();
    // A green strip with its right-hand corners rounded, the bars' colour turned upright.
    fillRoundedRectangle(cr, -20, 0, toolBarWidth + 20, boardHeight, 18, palette::barGreen);
    cairo_new_path(cr);
    cairo_move_to(cr, toolBarWidth - 1, 18);
    cairo_line_to(cr, toolBarWidth - 1, boardHeight - 18);
    cairo_set_line_width(cr, 2);
    setColour(cr, palette::deepGreen, 0.5);
    cairo_stroke(cr);
    return canvas.png();
}

// Has to run before the symbol is drawn, as the white face covers what lies beneath it. The face
// sits 2 units higher than the dark shape, which shows as a lip at the foot.
void drawButtonFace(cairo_t* cr)
{
    fillRoundedRectangle(cr, 4, 6, buttonSize - 8, buttonSize - 8, 16, palette::deepGreen);
    fillRoundedRectangle(cr, 4, 4, buttonSize - 8, buttonSize - 8, 16, palette::white);
}

PngBytes drawBackButton()
{
    Canvas canvas(buttonSize, buttonSize);
    cairo_t* cr = canvas.cr();
    drawButtonFace(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 32);
    cairo_line_to(cr, 22, 32);
    cairo_move_to(cr, 31, 22);
    cairo_line_to(cr, 21, 32);
    cairo_line_to(cr, 31, 42);
    strokeRound(cr, 5, palette::barGreen);
    return canvas.png();
}

PngBytes drawResultButton()
{
    Canvas canvas(buttonSize, buttonSize);
    cairo_t* cr = canvas.cr();
    drawButtonFace(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 21, 33);
    cairo_line_to(cr, 29, 41);
    cairo_line_to(cr, 44, 24);
    strokeRound(cr, 5.5, palette::barGreen);
    return canvas.png();
}

}

void drawColorOrderingPictures(std::vector<BundlePicture>& pictures)
{
    pictures.push_back({ "color_order_background.png", drawBackground() });
    pictures.push_back({ "color_order_toolbar.png", drawToolBar() });
    pictures.push_back({ "color_order_back.png", drawBackButton() });
    pictures.push_back({ "color_order_result.png", drawResultButton() });
}

}
