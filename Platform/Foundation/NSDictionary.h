#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSPropertyListValue.h"

#include <string>

// A dictionary of property-list values, as read from and written to a property-list file.
class NSDictionary : public NSObject {
public:
    using Entries = NSPropertyListValue::Dictionary;

    NSDictionary() = default;
    explicit NSDictionary(Entries entries)
        : m_entries(std::move(entries))
    {
    }

    // Null when the file is missing, unreadable, not a regular file or longer than
    // maximumFileLength, or its root is not a dictionary.
    static RefPtr<NSDictionary> dictionaryWithContentsOfFile(const std::string& path);

    // Null when there is no such key.
    const NSPropertyListValue* objectForKey(const std::string& key) const;
    const NSPropertyListValue* valueForKey(const std::string& key) const { return objectForKey(key); }
    std::size_t count() const { return m_entries.size(); }
    const Entries& entries() const { return m_entries; }

    // Writes the XML form; atomically, through a temporary file renamed over the target.
    bool writeToFile(const std::string& path, bool atomically) const;

    // Far above any settings file; a longer file is taken as unreadable rather than read whole.
    static constexpr std::size_t maximumFileLength = 4 << 20;

protected:
    static std::optional<Entries> readEntries(const std::string& path);

    Entries m_entries;
};
