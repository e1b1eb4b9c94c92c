/*
 * Carries a failure's domain, code and description, moved in at construction and then only read;
 * the strings come back by reference, so they must not be used after the error is gone.
 */
#pragma once

#include "Platform/Foundation/NSObject.h"

#include <string>

// Why an operation failed, in words a person can read.
class NSError : public NSObject {
public:
    NSError(std::string domain, int code, std::string localizedDescription)
        : m_domain(std::move(domain))
        , m_code(code)
        , m_localizedDescription(std::move(localizedDescription))
    {
    }

    const std::string& domain() const { return m_domain; }
    int code() const { return m_code; }
    const std::string& localizedDescription() const { return m_localizedDescription; }

private:
    std::string m_domain;
    int m_code;
    std::string m_localizedDescription;
};
