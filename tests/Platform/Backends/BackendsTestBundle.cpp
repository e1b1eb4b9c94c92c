/*
 * Builds the bundle folder on the first call and returns the same path on later calls. The layouts
 * are copied from the source folder first, then a blue picture is drawn, encoded as PNG and
 * written beside them.
 */
#include "BackendsTestBundle.h"

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

const std::string& backendsTestBundlePath()
{
    static const std::string path = [] {
        // Removed when the test program ends.
        static TemporaryFolder bundle;
        // The reference stays valid because the folder object is static; the lambda returns a copy
        // of the string.
        const std::string& folder = bundle.path();
        for (auto& entry : std::filesystem::directory_iterator(BACKENDS_TEST_BUNDLE))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(folder) / entry.path().filename());
        RefPtr context = CGContext::createForDisplay(CGSizeMake(16, 16), 2);
        context->setFillColor(CGColor { 0, 0, 1, 1 });
        context->fillRect(CGRectMake(0, 0, 16, 16));
        std::vector<uint8_t> png = CGImagePNGRepresentation(CGBitmapContextCreateImage(*context));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller can load the picture. Binary mode keeps the bytes unchanged.
        std::ofstream(bundle.file("dot.png"), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return folder;
    }();
    return path;
}
