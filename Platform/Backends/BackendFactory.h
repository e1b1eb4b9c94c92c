#pragma once

#include "Platform/Backends/DisplayDensity.h"
#include "Platform/UIKit/UIBackend.h"

#include <iosfwd>
#include <string>

class BackendOptions;

// Chooses the backend the command line asks for: the headless script driver with --headless,
// the desktop window otherwise. Installed as UIKit's backend factory when the program starts.
class BackendFactory {
public:
    // As for a mistake on the command line: the program was asked for what it cannot do here.
    static constexpr int noDisplayStatus = 2;

    static std::unique_ptr<UIBackend> create(int argc, char** argv, int& status);
    // The same, with the streams the headless backend and the messages go to.
    static std::unique_ptr<UIBackend> create(int argc, char** argv, int& status, std::ostream& output, std::ostream& errors);

    // The command reference printed by --help.
    static std::string help();
    // The density the window takes and where it comes from, as --help shows it.
    static std::string densityReport(const BackendOptions&);
    static std::string densityReport(const DisplayDensity::InForce&, const std::string& calibrationPath);
    // Keeps a measured density for every later start; the exit status of --calibrate.
    static int saveCalibration(float ppi, std::ostream& output, std::ostream& errors);
};
