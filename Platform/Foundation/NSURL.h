#pragma once

#include "Platform/Foundation/NSObject.h"

#include <string>
#include <string_view>

// An address: "scheme:rest", usually "scheme://host/path?query#fragment".
class NSURL : public NSObject {
public:
    // Null when the text is empty, has no scheme, or holds characters that are not legal in an
    // address (spaces, non-ASCII characters, a "%" that does not start an escape).
    static RefPtr<NSURL> URLWithString(std::string_view);
    // The file address of a path; a relative path is taken from the current folder.
    static Ref<NSURL> fileURLWithPath(std::string_view path);

    const std::string& absoluteString() const { return m_string; }
    // In lower case.
    const std::string& scheme() const { return m_scheme; }
    bool isFileURL() const { return m_scheme == "file"; }
    // The path part with its escapes decoded, without a trailing "/" (except for the root).
    std::string path() const;
    std::string lastPathComponent() const;

private:
    NSURL(std::string string, std::string scheme);

    std::string m_string;
    std::string m_scheme;
};
