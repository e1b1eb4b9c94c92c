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

// The desktop icon is measured in pixels: 256 of them, one per point.
PngBytes drawDesktopIcon()
{
    Canvas canvas(256, 256, 1);
    drawAppIcon(canvas.cr(), 256);
    return canvas.png();
}

}

std::vector<BundlePicture> drawApplicationPictures()
{
    std::vector<BundlePicture> pictures;
    pictures.push_back({ snellenChartFileName, drawSnellenChart() });
    drawHomeMenuPictures(pictures);
    drawAboutPictures(pictures);
    drawToolbarGlyphs(pictures);
    drawChartSettingsPictures(pictures);
    drawColorOrderingPictures(pictures);
    pictures.push_back({ "app_icon_256.png", drawDesktopIcon() });
    return pictures;
}

}
