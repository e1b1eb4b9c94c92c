// Form bodies: fields read from the input, one a line as NAME TAB KIND VALUE, where KIND is s (a
// text), i (an integer), d (a real number from the value's eight bytes), u (an address) or f (a
// file address in a folder that does not exist). Both bodies keep their shape whatever the fields.
#include "KWLibrary/KWCommonUtil.h"
#include "Platform/Foundation/CFURLPercentEscapes.h"
#include "fuzz/FuzzText.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

KWCommonUtil::FormDictionary fieldsOf(std::string_view input)
{
    KWCommonUtil::FormDictionary fields;
    while (!input.empty()) {
        size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab + 1 >= line.size())
            continue;
        std::string name(line.substr(0, tab));
        char kind = line[tab + 1];
        std::string_view value = line.substr(tab + 2);
        if (kind == 'i') {
            fields[name] = static_cast<std::int64_t>(std::strtoll(std::string(value).c_str(), nullptr, 10));
        } else if (kind == 'd') {
            double number = 0;
            std::memcpy(&number, std::string(value).append(sizeof number, '\0').data(), sizeof number);
            fields[name] = number;
        } else if (kind == 'u') {
            if (RefPtr url = NSURL::URLWithString(value))
                fields[name] = url.releaseNonNull();
        } else if (kind == 'f') {
            fields[name] = NSURL::fileURLWithPath("/nonexistent-kestrova-fuzz/" + std::string(value));
        } else {
            fields[name] = std::string(value);
        }
    }
    return fields;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KWCommonUtil::FormDictionary fields = fieldsOf(std::string_view(reinterpret_cast<const char*>(data), size));

    Ref multipart = KWCommonUtil::generateFormData(fields);
    std::string_view body = multipart->stringView();
    constexpr std::string_view closing = "--_insert_some_boundary_here_--\n";
    if (body.size() < closing.size() || body.substr(body.size() - closing.size()) != closing)
        std::abort();
    if (fields.empty() != (body == closing))
        std::abort();

    RefPtr request = KWCommonUtil::requestWithURL(NSURL::URLWithString("http://example.com/form"), fields);
    if (!request || !request->HTTPBody())
        std::abort();
    std::string_view encoded = request->HTTPBody()->stringView();
    // One NAME=VALUE pair a field, joined by "&": names and values carry no bare "&" or "=".
    size_t pairs = 0;
    auto field = fields.begin();
    for (size_t start = 0; !fields.empty() && start <= encoded.size(); ++field) {
        ++pairs;
        size_t end = encoded.find('&', start);
        std::string_view pair = encoded.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t equals = pair.find('=');
        if (equals == std::string_view::npos || pair.find('=', equals + 1) != std::string_view::npos || field == fields.end())
            std::abort();
        if (isValidUTF8(field->first) && CFURLCreateStringByReplacingPercentEscapesUsingEncoding(pair.substr(0, equals), "") != field->first)
            std::abort();
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (pairs != fields.size())
        std::abort();
    return 0;
}
