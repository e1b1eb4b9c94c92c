#include "content/ApplicationPictures.h"

#include "content/SnellenChart.h"

namespace content {

std::vector<BundlePicture> drawApplicationPictures()
{
    std::vector<BundlePicture> pictures;
    pictures.push_back({ snellenChartFileName, drawSnellenChart() });
    return pictures;
}

}
