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
    if (!result) {
        // "path:line: message", or "path: message" when the file as a whole is at fault.
        const std::string& error = result.error();
        if (error.rfind(path + ":", 0) != 0)
            std::abort();
        std::size_t position = path.size() + 1;
        std::size_t line = 0;
        while (position < error.size() && error[position] >= '0' && error[position] <= '9')
            line = line * 10 + static_cast<std::size_t>(error[position++] - '0');
        if (line > 0 && error[position++] != ':')
            std::abort();
        std::size_t lines = 1;
        for (std::size_t i = 0; i < size; ++i)
            lines += data[i] == '\n';
        if (line > lines || error.compare(position, 1, " ") != 0 || position + 1 >= error.size())
            std::abort();
    } else {
        (*result)->layoutIfNeeded();
    }
    return 0;
}
