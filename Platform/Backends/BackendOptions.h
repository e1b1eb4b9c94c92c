#pragma once

#include "Platform/Foundation/NSResult.h"

#include <optional>
#include <string>
#include <vector>

// What the command line asks of the platform:
//   kestrova [--scale N] [--ppi N] [--height N] [--documents DIR] [--language CODE]
//   kestrova --headless [--scale N] [--ppi N] [--height N] [--documents DIR] [--language CODE] --script FILE   (FILE "-" is standard input)
//   kestrova --calibrate | --help | --version
// (`kestrova --results` is answered before the platform starts: it only reads the results kept.)
class BackendOptions {
public:
    static constexpr const char* usage =
        "usage: kestrova [--scale N] [--ppi N] [--height N] [--documents DIR] [--language CODE]\n"
        "       kestrova --headless [--scale N] [--ppi N] [--height N] [--documents DIR] [--language CODE] --script FILE\n"
        "       kestrova --results [--documents DIR]\n"
        "       kestrova --calibrate | --help | --version\n";

    // The reason when the arguments cannot be used.
    static NSResult<BackendOptions> parse(const std::vector<std::string>& arguments);
    static NSResult<BackendOptions> parse(int argc, const char* const* argv);

    bool isHeadless() const { return m_headless; }
    // The window's whole number of pixels per point; nothing: the largest that fits the display.
    std::optional<float> scale() const { return m_scale; }
    // The display's density given on the command line, which wins over a saved calibration and
    // over what the display reports.
    std::optional<float> ppi() const { return m_ppi; }
    // The screen's height in points: 480 unless --height asks for a taller phone.
    float screenHeight() const { return m_screenHeight; }
    const std::string& documentsPath() const { return m_documentsPath; }
    const std::string& scriptPath() const { return m_scriptPath; }
    // The language --language forces, as a tag ("de", "pt-BR"); empty when not given.
    const std::string& language() const { return m_language; }
    bool wantsHelp() const { return m_help; }
    bool wantsVersion() const { return m_version; }
    bool wantsCalibration() const { return m_calibrate; }

    static constexpr int largestScale = 8;

private:
    bool m_headless { false };
    bool m_help { false };
    bool m_version { false };
    bool m_calibrate { false };
    std::optional<float> m_scale;
    std::optional<float> m_ppi;
    float m_screenHeight { 480 };
    std::string m_documentsPath;
    std::string m_scriptPath;
    std::string m_language;
};
