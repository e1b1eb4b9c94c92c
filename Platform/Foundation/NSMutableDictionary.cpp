/*
 * Builds a mutable dictionary from a file through the inherited readEntries, or returns null when
 * that fails.
 */
#include "Platform/Foundation/NSMutableDictionary.h"

RefPtr<NSMutableDictionary> NSMutableDictionary::dictionaryWithContentsOfFile(const std::string& path)
{
    std::optional<Entries> entries = readEntries(path);
    if (!entries)
        return nullptr;
    return adoptRef(*new NSMutableDictionary(std::move(*entries)));
}
