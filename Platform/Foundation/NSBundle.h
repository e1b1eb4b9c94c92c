#pragma once

#include "Platform/Foundation/NSObject.h"

#include "Platform/Foundation/NSStringsTable.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The application's bundle: the folder holding Info.plist, the layouts, the pictures and the
// content database. It is "kestrova.bundle" beside the executable in a build tree, or
// "../share/kestrova" relative to the executable's folder in an installed tree.
class NSBundle : public NSObject {
public:
    static NSBundle& mainBundle();

    const std::string& resourcePath() const;
    // For tests and other hosts whose executable does not sit beside the bundle.
    void setResourcePath(std::string path);

    // The languages the bundle has texts for: the names of its "<language>.lproj" folders.
    std::vector<std::string> localizations() const;
    // The folders searched for a text or a localised file, most preferred first: the person's
    // first preferred language the bundle has (its region's folder, then the language's), then
    // English, which has every text.
    const std::vector<std::string>& preferredLocalizations() const;
    // The text of `key` in Localizable.strings of the preferred localizations; the key itself
    // (the English text) when none has it. A table that cannot be read is reported once in the
    // log and passed over.
    std::string localizedStringForKey(const std::string& key) const;
    // The file `name` in the first preferred localization that has it, else in the bundle itself.
    std::string pathForLocalizedResource(const std::string& name) const;

private:
    const NSStringsTable* table(const std::string& localization) const;

    mutable std::string m_resourcePath;
    mutable std::map<std::string, std::optional<NSStringsTable>> m_tables;
    mutable std::vector<std::string> m_chainLanguages;
    mutable std::vector<std::string> m_chain;
    mutable bool m_chainKnown { false };
};
