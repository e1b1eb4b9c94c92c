// Layout loading: any file either loads or stops with a reason, a line within the file and the
// file's name. The layout may name every registered class of the application.
#include "Platform/UIKit/UILayoutLoader.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIViewController.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/kestrova-layout-fuzz-" + std::to_string(getpid()) + ".xml";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Ref owner = makeRef<UIViewController>();
    auto result = UILayoutLoader::loadView(path, owner);
    if (static_cast<bool>(result.value) == result.error.has_value())
        std::abort();
    if (result.error) {
        std::size_t lines = 1;
        for (std::size_t i = 0; i < size; ++i)
            lines += data[i] == '\n';
        if (result.error->file != path || result.error->line < 0 || static_cast<std::size_t>(result.error->line) > lines || result.error->message.empty())
            std::abort();
    } else {
        result.value->layoutIfNeeded();
    }
    return 0;
}
