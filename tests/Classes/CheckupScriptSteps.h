#pragma once

#include <string>
#include <vector>

// Pieces of scripts that take the check-up under the script driver.

// A tap on the view showing `title`, then, when it switches screens, the wait for the switch.
std::string checkupTap(const std::string& title, bool screenChanges = false);

// Each plate's "nothing seen" answer, in the order the check-up shows them: "No path" for tracing
// plates, "Nothing" for the others.
std::vector<std::string> nothingSeenAnswers();

// From the colour part's instruction through every plate answered with nothing seen, to the
// summary; `treeEachPlate` adds a `tree` on each plate before it is answered.
std::string colourPartSeeingNothing(bool treeEachPlate = false);
