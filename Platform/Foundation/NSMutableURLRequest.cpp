/*
 * Looks up and edits the header fields of a request, kept as a list in the order in which they
 * were first set. Reading, replacing and appending share one lookup that ignores case, so
 * "content-type" reaches an entry stored as "Content-Type", and that entry keeps its first
 * spelling.
 */
#include "Platform/Foundation/NSMutableURLRequest.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameFieldName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, and a plain char above
        // 0x7F can be negative, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}

std::pair<std::string, std::string>* NSMutableURLRequest::findField(std::string_view field)
{
    auto found = std::find_if(m_headerFields.begin(), m_headerFields.end(), [&](auto& entry) { return sameFieldName(entry.first, field); });
    return found == m_headerFields.end() ? nullptr : &*found;
}

std::optional<std::string> NSMutableURLRequest::valueForHTTPHeaderField(std::string_view field) const
{
    auto* entry = const_cast<NSMutableURLRequest*>(this)->findField(field);
    if (!entry)
        return std::nullopt;
    return entry->second;
}

void NSMutableURLRequest::setValue(std::string value, std::string_view field)
{
    if (auto* entry = findField(field))
        entry->second = std::move(value);
    else
        m_headerFields.emplace_back(std::string(field), std::move(value));
}

void NSMutableURLRequest::addValue(std::string_view value, std::string_view field)
{
    if (auto* entry = findField(field)) {
        entry->second += ", ";
        entry->second += value;
    } else {
        m_headerFields.emplace_back(std::string(field), std::string(value));
    }
}
