/*
 * Searches and percent-encodes strings, and turns a dictionary of form fields into a request body.
 * There are two separate body forms: generateFormData builds a multipart body, while initWithURL
 * builds a whole POST request with an urlencoded one. Both walk a sorted map, so fields go out in
 * name order, not in the order they were added.
 */
#include "KWLibrary/KWCommonUtil.h"

#include "Platform/Foundation/CFURLPercentEscapes.h"

namespace KWCommonUtil {

namespace {

constexpr std::string_view boundary = "_insert_some_boundary_here_";

// The text a form value stands for in an urlencoded body.
std::string formText(const FormValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    // A file address is sent as its text here; only generateFormData sends the file's contents.
    if (const auto* url = std::get_if<Ref<NSURL>>(&value))
        return (*url)->absoluteString();
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return std::to_string(*integer);
    // Only a double is left, so std::get cannot throw. The format keeps six significant digits:
    // 0.5 gives "0.5", 1234567.0 gives "1.23457e+06".
    return NSString::stringWithFormat("%g", std::get<double>(value));
}

}

bool containSubstring(std::string_view text, std::string_view substring)
{
    return NSString::rangeOfString(text, substring).location != NSNotFound;
}

bool containSubstring(std::string_view text, std::string_view substring, NSString::NSStringCompareOptions options)
{
    return NSString::rangeOfString(text, substring, options).location != NSNotFound;
}

std::string urlEncodedString(std::string_view text)
{
    // Left bare, "&" and "=" inside a value would read as separators: "a&b" must become "a%26b".
    return CFURLCreateStringByAddingPercentEscapes(text, "", "*=+&");
}

std::string urlPreprocessedAndEncodedString(std::string_view text)
{
    // Decoding first keeps "a%20b" from turning into "a%2520b".
    return CFURLCreateStringByAddingPercentEscapes(CFURLCreateStringByReplacingPercentEscapesUsingEncoding(text, ""), "", "");
}

Ref<NSData> generateFormData(const FormDictionary& fields)
{
    Ref<NSMutableData> body = makeRef<NSMutableData>(1024);
    for (const auto& [name, value] : fields) {
        body->appendBytes("--");
        body->appendBytes(boundary);
        body->appendBytes("\n");
        if (const auto* text = std::get_if<std::string>(&value)) {
            body->appendBytes("Content-Disposition: form-data; name=\"");
            body->appendBytes(name);
            body->appendBytes("\"\n\n");
            body->appendBytes(*text);
        } else if (const auto* url = std::get_if<Ref<NSURL>>(&value); url && (*url)->isFileURL()) {
            std::string path = (*url)->path();
            body->appendBytes("Content-Disposition: form-data; name=\"");
            body->appendBytes(name);
            body->appendBytes("\"; filename=\"");
            // Only the last path component is sent, so the folders stay out of the body.
            body->appendBytes(NSString::lastPathComponent(path));
            body->appendBytes("\"\n");
            body->appendBytes("Content-Type: application/octet-stream\n\n");
            // A file that cannot be read contributes no bytes.
            if (RefPtr<NSData> contents = NSData::dataWithContentsOfFile(path))
                body->appendData(*contents);
        }
        body->appendBytes("\n");
    }
    body->appendBytes("--");
    body->appendBytes(boundary);
    // The two hyphens after the boundary mark the end of the whole body, not another part.
    body->appendBytes("--\n");
    return body;
}

RefPtr<NSMutableURLRequest> initWithURL(RefPtr<NSURL> url, const FormDictionary& postData)
{
    if (!url)
        return nullptr;
    // releaseNonNull relies on the null check above.
    Ref<NSMutableURLRequest> request = NSMutableURLRequest::requestWithURL(url.releaseNonNull());
    std::string body;
    body.reserve(1024);
    bool first = true;
    for (const auto& [name, value] : postData) {
        // False only on the first pass, so the fields a=1 and b=2 join as "a=1&b=2" with no
        // leading separator.
        if (!std::exchange(first, false))
            body += '&';
        body += NSString::stringWithFormat("%@=%@", urlEncodedString(name), urlEncodedString(formText(value)));
    }
    request->setHTTPMethod("POST");
    request->addValue("application/x-www-form-urlencoded", "Content-Type");
    request->setHTTPBody(makeRef<NSData>(body.data(), body.size()));
    return request;
}

RefPtr<NSMutableURLRequest> requestWithURL(RefPtr<NSURL> url, const FormDictionary& postData)
{
    return initWithURL(std::move(url), postData);
}

}
