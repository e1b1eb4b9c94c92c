// The process entry: the application loop runs with the delegate and the window that the main
// interface file (MainWindow.xml in the bundle) names.
#include "Platform/UIKit/UIApplication.h"

int main(int argc, char** argv)
{
    return UIApplicationMain(argc, argv, nullptr, nullptr);
}
