// Writes the manual page: the template with the options, keys and script commands that
// --help prints, so that the two never disagree.
#include "Platform/Backends/BackendHelpText.h"
#include "Platform/Backends/BackendOptions.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Text as roff shows it literally.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // roff reads a line that opens with a dot or an apostrophe as a request; the zero-width \& in
    // front makes it print as text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

// "--ppi N" as a bold option and an italic value.
std::string term(const std::string& text)
{
    std::istringstream words(text);
    std::string word;
    std::string out;
    bool first = true;
    while (words >> word) {
        if (!first)
            out += ' ';
        // "--ppi N" gives \fB\-\-ppi\fR \fIN\fR; a later option or a bar between alternatives
        // stays bold too.
        bool literal = first || word.rfind("--", 0) == 0 || word == "|";
        out += (literal ? "\\fB" : "\\fI") + escaped(word) + "\\fR";
        first = false;
    }
    return out;
}

// .TP takes the next line as the tag and what follows as its indented text, so the term must keep
// a line to itself.
template<typename Entries>
std::string tagged(const Entries& entries)
{
    std::string out;
    for (const BackendHelpEntry& entry : entries)
        out += ".TP\n" + term(entry.term) + "\n" + escaped(entry.description) + "\n";
    return out;
}

std::string synopsis()
{
    std::istringstream lines(BackendOptions::usage);
    std::string line;
    std::string out;
    while (std::getline(lines, line)) {
        std::size_t start = line.find("kestrova");
        if (start == std::string::npos)
            continue;
        // 8 is the length of "kestrova"; the rest of the usage line becomes the arguments, and .br
        // keeps one usage from running into the next.
        std::string arguments = line.substr(start + 8);
        out += (out.empty() ? "" : ".br\n") + std::string(".B kestrova\n") + escaped(arguments.substr(arguments.find_first_not_of(' '))) + "\n";
    }
    return out;
}

void replace(std::string& text, const std::string& placeholder, const std::string& value)
{
    // Trailing newlines go, so that a placeholder at the end of a template line brings no blank
    // line with it. The search resumes behind the inserted text, so a value that contains its own
    // placeholder cannot loop.
    std::string trimmed = value;
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + trimmed.size()))
        text.replace(at, placeholder.size(), trimmed);
}

}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: kestrova-manual TEMPLATE VERSION OUTPUT\n";
        return 2;
    }
    std::ifstream input(argv[1]);
    std::stringstream page;
    page << input.rdbuf();
    // A template that could not be opened leaves the fail bit on input, not on the string stream,
    // so input is what gets tested.
    if (!input) {
        std::cerr << "kestrova-manual: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text = page.str();
    replace(text, "@VERSION@", argv[2]);
    replace(text, "@SUMMARY@", escaped(BackendHelpText::summary));
    // synopsis() and tagged() return finished roff with their texts already escaped; escaping it
    // again would turn the macros and font changes into printed text.
    replace(text, "@SYNOPSIS@", synopsis());
    replace(text, "@OPTIONS@", tagged(BackendHelpText::options));
    replace(text, "@KEYS@", escaped(BackendHelpText::keys));
    replace(text, "@SCRIPT_INTRODUCTION@", escaped(BackendHelpText::scriptIntroduction));
    replace(text, "@SCRIPT_COMMANDS@", tagged(BackendHelpText::scriptCommands));
    std::ofstream output(argv[3]);
    output << text;
    return output ? 0 : 1;
}
