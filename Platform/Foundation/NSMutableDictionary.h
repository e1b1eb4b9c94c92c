#pragma once

#include "Platform/Foundation/NSDictionary.h"

class NSMutableDictionary : public NSDictionary {
public:
    NSMutableDictionary() = default;
    explicit NSMutableDictionary(Entries entries)
        : NSDictionary(std::move(entries))
    {
    }

    // Null when the file is missing or unreadable, or its root is not a dictionary.
    static RefPtr<NSMutableDictionary> dictionaryWithContentsOfFile(const std::string& path);

    void setObject(NSPropertyListValue value, const std::string& key) { m_entries.insert_or_assign(key, std::move(value)); }
    void removeObjectForKey(const std::string& key) { m_entries.erase(key); }
};
