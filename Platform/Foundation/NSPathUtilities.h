#pragma once

#include <string>
#include <vector>

enum class NSSearchPathDirectory { NSDocumentDirectory };
enum class NSSearchPathDomainMask { NSUserDomainMask };

// The user's documents folder: $XDG_DATA_HOME/kestrova/Documents, by default
// ~/.local/share/kestrova/Documents, created when first asked for. Without tilde expansion a
// folder inside the home folder is given as "~/...".
std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory, NSSearchPathDomainMask, bool expandTilde);

// Puts the documents folder elsewhere (the --documents option, tests); an empty path restores the default.
void NSSetDocumentDirectory(std::string path);

std::string NSHomeDirectory();
