// The tests' application as a program of its own: `backends-test-app BUNDLE kestrova-arguments...`.
#include "../BackendsTestDelegate.h"

#include "Platform/Foundation/NSBundle.h"
#include "Platform/UIKit/UIApplication.h"

#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 64;
    NSBundle::mainBundle().setResourcePath(argv[1]);
    BackendsTestDelegate::registerClass();
    std::vector<char*> arguments { argv[0] };
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return UIApplicationMain(static_cast<int>(arguments.size() - 1), arguments.data(), nullptr, nullptr);
}
