// kestrova-content: draws every picture of the application and writes them, with the
// content database, into the bundle folder given on the command line.

#include "content/ApplicationPictures.h"
#include "content/BundleWriter.h"
#include "content/DrawingCaches.h"
#include "content/illusions/Illusions.h"
#include "content/plates/ColorTestPlates.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLE_FOLDER\n", argv[0]);
        return 2;
    }
    NSResult<void> written;
    {
        std::vector<content::BundlePicture> pictures = content::drawApplicationPictures();

        // The rows of the two galleries; each content module hands over its own.
        std::vector<content::IllusionRow> illusionRows = content::drawIllusions();
        std::vector<content::ColorTestRow> plateRows = content::drawColorTestPlates();

        written = content::writeBundle(argv[1], pictures, illusionRows, plateRows);
    }
    content::releaseDrawingCaches();
    if (!written) {
        std::fprintf(stderr, "kestrova-content: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
