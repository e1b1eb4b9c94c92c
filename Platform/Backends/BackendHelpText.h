/*
 * Holds the help texts as compile-time constants, with options and script commands as tables of
 * term and description. BackendFactory::help walks both tables in their order here and does the
 * padding and line breaking, so the descriptions carry no line breaks of their own.
 */
#pragma once

// What `kestrova --help` prints and what the manual page shows, from one place: a new option
// goes into `options` (and into BackendOptions::parse), and both follow it.
struct BackendHelpEntry {
    // Both point at string literals, which live as long as the program, so entries own nothing and
    // can be constexpr.
    const char* term;
    const char* description;
};

namespace BackendHelpText {

inline constexpr const char* summary = "vision self-test: eye chart, colour plates, colour ordering and optical illusions";

// The limits quoted here repeat those that BackendOptions::parse checks (scale 1 to 8, height 480
// to 1600); changing one means changing the other, and the parser's error messages too.
inline constexpr BackendHelpEntry options[] = {
    { "--ppi N", "the display's pixels per inch, for this run (default: the calibration saved by --calibrate, else what "
                 "the display reports); the eye chart then says at which distance its letters have their true size" },
    { "--calibrate", "measure the display's density against a bank card and save it for every later start" },
    { "--scale N", "whole pixels per point, 1 to 8 (default: the largest that fits the display)" },
    { "--height N", "a taller phone's screen: 320 x N points (480 to 1600; default 480)" },
    { "--documents DIR", "keep the documents folder in DIR" },
    { "--language CODE", "show the texts in that language: en, de, fr, es or pt (default: LC_ALL, LC_MESSAGES or LANG in "
                         "the window, English when headless)" },
    { "--headless", "no window: run on a manual clock under a script" },
    { "--script FILE", "the script to run (\"-\" reads standard input)" },
    { "--help", "print this help, with the density the window would take" },
    { "--version", "print the version" },
};

inline constexpr const char* keys = "Escape or Backspace go back (the screen's Back, OK, Test Again or Home button); Left and "
                                    "Right show the previous and next picture of a gallery; the mouse wheel scrolls.";

// Printed as it stands, without wrapping, so it has to fit on one line by itself.
inline constexpr const char* scriptIntroduction = "Script commands, one a line (\"#\" starts a comment line; quote words with blanks):";

// A term longer than the drag command's would outgrow the column that help() pads to.
inline constexpr BackendHelpEntry scriptCommands[] = {
    { "tap X Y", "touch at a point for 0.1 s" },
    { "tap \"TEXT\"", "tap the front-most visible view showing TEXT" },
    { "drag X1 Y1 X2 Y2 [SECONDS [STEPS]]", "default 0.3 s in 10 steps" },
    { "down X Y | move X Y | up X Y", "one phase of a single touch" },
    { "key NAME", "press escape, backspace, left or right (the button it stands for)" },
    { "wait SECONDS", "move the clock on" },
    { "screenshot PATH", "write the screen as PNG" },
    { "tree", "the window's views as one JSON line" },
    { "stack", "the screen stack's class names as one JSON line" },
    { "terminate", "send the termination notice and exit 0" },
};

} // namespace BackendHelpText
