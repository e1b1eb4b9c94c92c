/*
 * Turns one line of text into a checked ScriptCommand or a message saying what is wrong with it.
 * parseLine drops blank and comment lines, has splitWords cut the rest into words, finds the first
 * word in the usages table and reads numbers through an ArgumentReader. A wrong number of
 * arguments is answered with the table's usage text, a bad number with the reader's own message.
 * Nothing is kept from one line to the next.
 */
#include "Platform/Backends/ScriptParser.h"

#include <charconv>
#include <cmath>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::optional<double> parseNumber(const std::string& word)
{
    double value = 0;
    // from_chars ignores the locale and takes no leading blank or plus sign. It stops at the first
    // character that does not belong, so "12px" is caught by the end check; "inf" and "nan" do
    // parse and are caught by isfinite.
    auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (status != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct Usage {
    const char* name;
    ScriptCommandKind kind;
    const char* arguments;
};

// The first word of a line is matched against the name, and the arguments text completes the
// message "NAME takes ...". TapText has no entry: parseLine makes it out of "tap".
constexpr Usage usages[] = {
    { "tap", ScriptCommandKind::Tap, "X Y or \"TEXT\"" },
    { "drag", ScriptCommandKind::Drag, "X1 Y1 X2 Y2 [SECONDS [STEPS]]" },
    { "down", ScriptCommandKind::Down, "X Y" },
    { "move", ScriptCommandKind::Move, "X Y" },
    { "up", ScriptCommandKind::Up, "X Y" },
    { "key", ScriptCommandKind::Key, "escape, backspace, left or right" },
    { "wait", ScriptCommandKind::Wait, "SECONDS" },
    { "screenshot", ScriptCommandKind::Screenshot, "PATH" },
    { "tree", ScriptCommandKind::Tree, "no arguments" },
    { "stack", ScriptCommandKind::Stack, "no arguments" },
    { "terminate", ScriptCommandKind::Terminate, "no arguments" },
};

// Reads arguments by their place in the word list, where 0 is the command itself. It does not
// check the index, so the caller must have checked the count first; error() has a meaning after a
// read that returned nothing.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& words)
        : m_words(words)
    {
    }

    // Why the last argument read was no good.
    const std::string& error() const { return m_error; }

    std::optional<double> number(size_t index)
    {
        auto value = parseNumber(m_words[index]);
        if (!value)
            m_error = "\"" + m_words[index] + "\" is not a number";
        return value;
    }

    std::optional<CGPoint> point(size_t index)
    {
        auto x = number(index);
        if (!x)
            return std::nullopt;
        auto y = number(index + 1);
        if (!y)
            return std::nullopt;
        return CGPointMake(static_cast<CGFloat>(*x), static_cast<CGFloat>(*y));
    }

    std::optional<double> seconds(size_t index)
    {
        auto value = number(index);
        if (value && *value < 0) {
            m_error = "a time cannot be negative";
            return std::nullopt;
        }
        return value;
    }

    std::optional<unsigned> steps(size_t index)
    {
        const std::string& word = m_words[index];
        unsigned value = 0;
        auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
        // "2.5" stops at the point and "-3" does not parse as unsigned. 0 is refused because the
        // drag divides its time by the steps.
        if (status != std::errc() || end != word.data() + word.size() || !value) {
            m_error = "\"" + word + "\" is not a whole number of steps above 0";
            return std::nullopt;
        }
        if (value > ScriptCommand::maximumDragSteps) {
            m_error = "a drag takes at most " + std::to_string(ScriptCommand::maximumDragSteps) + " steps";
            return std::nullopt;
        }
        return value;
    }

private:
    const std::vector<std::string>& m_words;
    std::string m_error;
};

} // namespace

NSResult<std::vector<std::string>> ScriptParser::splitWords(std::string_view line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size())
            return words;
        std::string word;
        // A quoted word may be empty: "" still adds a word, which parseLine then sees in its
        // count.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size() && !closed) {
                char c = line[i++];
                // A backslash escapes a quote or another backslash and otherwise stands for
                // itself, so "a\nb" keeps both the backslash and the n.
                if (c == '"')
                    closed = true;
                else if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    word += line[i++];
                else
                    word += c;
            }
            if (!closed)
                return NSResult<std::vector<std::string>>::failure("a quoted word has no closing quote");
            if (i < line.size() && !isBlank(line[i]))
                return NSResult<std::vector<std::string>>::failure("a quoted word must be followed by a blank");
        } else {
            while (i < line.size() && !isBlank(line[i])) {
                if (line[i] == '"')
                    return NSResult<std::vector<std::string>>::failure("a quote inside a word");
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
}

ScriptParser::ParsedLine ScriptParser::parseLine(std::string_view line)
{
    // Looked at before splitting, so a comment may hold an unclosed quote, and there is at least
    // one word when front() is called. After a command # is an ordinary character: "wait 1 # x"
    // has three arguments and is refused.
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#')
        return ParsedLine(std::nullopt);

    auto words = splitWords(line);
    if (!words)
        return ParsedLine::failure(words.error());

    const Usage* usage = nullptr;
    for (auto& candidate : usages) {
        if (words->front() == candidate.name)
            usage = &candidate;
    }
    if (!usage)
        return ParsedLine::failure("unknown command \"" + words->front() + "\"");

    size_t count = words->size() - 1;
    ArgumentReader reader(*words);
    ScriptCommand command;
    command.kind = usage->kind;
    bool fits = false;
    switch (usage->kind) {
    case ScriptCommandKind::Tap:
        // The quotes are gone by now, so a single argument is a text with or without them: tap 5
        // looks for a view showing 5. An empty text falls through with a count of 1 and ends in
        // the usage message.
        if (count == 1 && !(*words)[1].empty()) {
            command.kind = ScriptCommandKind::TapText;
            command.text = (*words)[1];
            return ParsedLine(command);
        }
        [[fallthrough]];
    case ScriptCommandKind::Down:
    case ScriptCommandKind::Move:
    case ScriptCommandKind::Up:
        if ((fits = count == 2)) {
            auto point = reader.point(1);
            if (!point)
                return ParsedLine::failure(reader.error());
            command.point = *point;
        }
        break;
    case ScriptCommandKind::Drag:
        if ((fits = count >= 4 && count <= 6)) {
            auto start = reader.point(1);
            if (!start)
                return ParsedLine::failure(reader.error());
            auto end = reader.point(3);
            if (!end)
                return ParsedLine::failure(reader.error());
            command.point = *start;
            command.endPoint = *end;
            command.seconds = ScriptCommand::defaultDragSeconds;
            command.steps = ScriptCommand::defaultDragSteps;
            // The defaults stay unless a word replaces them: "drag 0 0 100 50 1" takes 1 second in
            // the default 10 steps.
            if (count >= 5) {
                auto seconds = reader.seconds(5);
                if (!seconds)
                    return ParsedLine::failure(reader.error());
                command.seconds = *seconds;
            }
            if (count == 6) {
                auto steps = reader.steps(6);
                if (!steps)
                    return ParsedLine::failure(reader.error());
                command.steps = *steps;
            }
        }
        break;
    case ScriptCommandKind::Wait:
        if ((fits = count == 1)) {
            auto seconds = reader.seconds(1);
            if (!seconds)
                return ParsedLine::failure(reader.error());
            command.seconds = *seconds;
        }
        break;
    case ScriptCommandKind::Key:
        // A wrong count and an unknown name both leave fits false, and both get the list of key
        // names.
        if (count == 1) {
            auto key = BackendKeys::named((*words)[1]);
            if ((fits = key.has_value()))
                command.key = *key;
        }
        break;
    case ScriptCommandKind::Screenshot:
        if ((fits = count == 1 && !(*words)[1].empty()))
            command.text = (*words)[1];
        break;
    case ScriptCommandKind::TapText:
    case ScriptCommandKind::Tree:
    case ScriptCommandKind::Stack:
    case ScriptCommandKind::Terminate:
        fits = count == 0;
        break;
    }
    if (!fits)
        return ParsedLine::failure(std::string(usage->name) + " takes " + usage->arguments);
    return ParsedLine(command);
}
