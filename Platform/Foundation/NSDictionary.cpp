/*
 * Loads a property-list file into a dictionary and writes it back. Reading goes through
 * readEntries, which turns an unreadable file, unparsable data and a root of another type into the
 * same empty result.
 */
#include "Platform/Foundation/NSDictionary.h"

#include "Platform/Foundation/NSPropertyListSerialization.h"

std::optional<NSDictionary::Entries> NSDictionary::readEntries(const std::string& path)
{
    RefPtr<NSData> data = NSData::dataWithContentsOfFile(path, maximumFileLength);
    if (!data)
        return std::nullopt;
    std::optional<NSPropertyListValue> root = NSPropertyListSerialization::propertyListWithData(*data);
    if (!root || !root->dictionary())
        return std::nullopt;
    // Copies the entries out, since root ends with this call.
    return *root->dictionary();
}

RefPtr<NSDictionary> NSDictionary::dictionaryWithContentsOfFile(const std::string& path)
{
    std::optional<Entries> entries = readEntries(path);
    if (!entries)
        return nullptr;
    return adoptRef(*new NSDictionary(std::move(*entries)));
}

const NSPropertyListValue* NSDictionary::objectForKey(const std::string& key) const
{
    auto found = m_entries.find(key);
    // The pointer leads into m_entries, so it must not be used after the dictionary is gone.
    return found == m_entries.end() ? nullptr : &found->second;
}

bool NSDictionary::writeToFile(const std::string& path, bool atomically) const
{
    return NSPropertyListSerialization::dataWithPropertyList(NSPropertyListValue(m_entries))->writeToFile(path, atomically);
}
