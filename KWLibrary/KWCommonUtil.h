#pragma once

#include "Platform/Foundation/NSMutableData.h"
#include "Platform/Foundation/NSMutableURLRequest.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/Foundation/NSURL.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Small helpers on strings, arrays and requests.
namespace KWCommonUtil {

bool containSubstring(std::string_view text, std::string_view substring);
bool containSubstring(std::string_view text, std::string_view substring, NSString::NSStringCompareOptions options);

// Percent-encoded for a form field name or value: also "*", "=", "+" and "&" are escaped.
std::string urlEncodedString(std::string_view);
// Decodes the escapes already present, then percent-encodes the result once.
std::string urlPreprocessedAndEncodedString(std::string_view);

// Puts the elements in random order in place with the C library's rand(), drawn size - 1 times.
template<typename T>
void shuffle(std::vector<T>& elements)
{
    for (std::size_t i = elements.size() > 1 ? elements.size() - 1 : 0; i >= 1; --i) {
        auto j = static_cast<std::size_t>(std::rand()) % (i + 1);
        std::swap(elements[i], elements[j]);
    }
}

// A form field's value: a text, an address (a file address sends the file), or a number.
using FormValue = std::variant<std::string, Ref<NSURL>, std::int64_t, double>;
using FormDictionary = std::map<std::string, FormValue>;

// A multipart form body with the fixed boundary "_insert_some_boundary_here_", lines ending in LF.
Ref<NSData> generateFormData(const FormDictionary&);

// A POST request with the fields as an application/x-www-form-urlencoded body; null without an address.
RefPtr<NSMutableURLRequest> initWithURL(RefPtr<NSURL> url, const FormDictionary& postData);
RefPtr<NSMutableURLRequest> requestWithURL(RefPtr<NSURL> url, const FormDictionary& postData);

}
