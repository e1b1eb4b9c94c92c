#include "content/ApplicationPictures.h"

#include "content/Canvas.h"
#include "content/SnellenChart.h"
#include "content/pictures/AboutPictures.h"
#include "content/pictures/AppIcon.h"
#include "content/pictures/ChartSettingsPictures.h"
#include "content/pictures/ColorOrderingPictures.h"
#include "content/pictures/HomeMenuPictures.h"
#include "content/pictures/ToolbarGlyphs.h"

namespace content {

namespace {

// The desktop icon theme's sizes, and the two a phone's home screen asks a page for.
constexpr int iconSides[] = { 16, 32, 48, 64, 128, 192, 256, 512 };

// Desktop and home-screen icons are measured in pixels, one per point.
PngBytes drawIconOfSide(int side)
{
    Canvas canvas(side, side, 1);
    drawAppIcon(canvas.cr(), side);
    return canvas.png();
}

}

std::vector<BundlePicture> drawApplicationPictures()
{
    std::vector<BundlePicture> pictures;
    for (int scale : snellenChartScales)
        pictures.push_back({ snellenChartFileNameForScale(scale), drawSnellenChart(scale) });
    drawHomeMenuPictures(pictures);
    drawAboutPictures(pictures);
    drawToolbarGlyphs(pictures);
    drawChartSettingsPictures(pictures);
    drawColorOrderingPictures(pictures);
    for (int side : iconSides)
        pictures.push_back({ "app_icon_" + std::to_string(side) + ".png", drawIconOfSide(side) });
    return pictures;
}

}
