#pragma once

#include "Platform/Foundation/NSData.h"
#include "Platform/Foundation/NSURL.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class NSURLRequestCachePolicy { NSURLRequestUseProtocolCachePolicy };

// The value a network client would send: address, method, header fields and body. Nothing in
// the application sends one.
class NSMutableURLRequest : public NSObject {
public:
    static constexpr double defaultTimeoutInterval = 60.0;

    explicit NSMutableURLRequest(Ref<NSURL> url)
        : m_url(std::move(url))
    {
    }
    static Ref<NSMutableURLRequest> requestWithURL(Ref<NSURL> url) { return makeRef<NSMutableURLRequest>(std::move(url)); }

    NSURL& URL() const { return m_url.get(); }
    NSURLRequestCachePolicy cachePolicy() const { return NSURLRequestCachePolicy::NSURLRequestUseProtocolCachePolicy; }
    double timeoutInterval() const { return defaultTimeoutInterval; }

    const std::string& HTTPMethod() const { return m_method; }
    void setHTTPMethod(std::string method) { m_method = std::move(method); }

    // Header field names compare without regard to case.
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;
    void setValue(std::string value, std::string_view field);
    // Appends to an existing value with ", " between the two.
    void addValue(std::string_view value, std::string_view field);
    const std::vector<std::pair<std::string, std::string>>& allHTTPHeaderFields() const { return m_headerFields; }

    NSData* HTTPBody() const { return m_body.get(); }
    void setHTTPBody(RefPtr<NSData> body) { m_body = std::move(body); }

private:
    std::pair<std::string, std::string>* findField(std::string_view field);

    Ref<NSURL> m_url;
    std::string m_method { "GET" };
    std::vector<std::pair<std::string, std::string>> m_headerFields;
    RefPtr<NSData> m_body;
};
