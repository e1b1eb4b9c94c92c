// The process entry: `kestrova --results` prints the kept results and ends; otherwise the
// application loop runs with the delegate and the window that the main interface file
// (MainWindow.xml in the bundle) names.
#include "Classes/ResultsExport.h"
#include "Platform/UIKit/UIApplication.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (std::optional<int> status = ResultsExport::runCommand(argc, argv, std::cout, std::cerr))
        return *status;
    return UIApplicationMain(argc, argv, nullptr, nullptr);
}
