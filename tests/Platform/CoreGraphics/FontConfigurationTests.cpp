// The bundle's font configuration reads only a few of the system's rules; the screens must still
// get the very fonts the system's whole configuration gives them, for every family they name and
// for every character of their texts.
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path source = KESTROVA_SOURCE_DIR;
const std::filesystem::path resources = source / "resources";

struct Face {
    const char* family;
    bool bold;
    bool italic;
};

// The families the layouts, the system font and its fallback name, in the faces they are drawn in.
const Face faces[] = {
    { "Liberation Sans", false, false }, { "Liberation Sans", true, false }, { "Liberation Sans", false, true },
    { "sans-serif", false, false }, { "sans-serif", true, false },
    { "Georgia", false, false }, { "Georgia", true, false },
    { "TimesNewRoman", false, false }, { "serif", false, false }, { "serif", true, true },
};

// Every character of the strings tables and layouts, in every language, and of the content the
// generator writes into the database (its texts are in its sources).
std::set<FcChar32> charactersShown()
{
    std::set<FcChar32> characters;
    std::vector<std::filesystem::path> files;
    for (const auto& folder : { resources, source / "content" }) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            std::string extension = entry.path().extension().string();
            if (extension == ".strings" || extension == ".xml" || extension == ".cpp" || extension == ".h")
                files.push_back(entry.path());
        }
    }
    for (const auto& path : files) {
        std::ifstream file(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
        int left = static_cast<int>(text.size());
        while (left > 0) {
            FcChar32 character = 0;
            int length = FcUtf8ToUcs4(bytes, &character, left);
            if (length <= 0)
                break;
            if (character > ' ')
                characters.insert(character);
            bytes += length;
            left -= length;
        }
    }
    return characters;
}

std::string fileOf(FcPattern* font)
{
    FcChar8* file = nullptr;
    return FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch ? reinterpret_cast<const char*>(file) : "";
}

// The font file the configuration gives each character of `characters` in `face`, as Pango picks
// it: the first font of the sorted set that has the character; "" first for the face's own font.
std::vector<std::string> fontsFor(FcConfig* configuration, const Face& face, const std::set<FcChar32>& characters)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(configuration, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(configuration, pattern, FcFalse, nullptr, &result);
    std::vector<std::string> files;
    if (FcPattern* match = FcFontMatch(configuration, pattern, &result)) {
        FcBool embolden = FcFalse;
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        files.push_back(fileOf(match) + (embolden ? " emboldened" : ""));
        FcPatternDestroy(match);
    }
    for (FcChar32 character : characters) {
        std::string chosen;
        for (int i = 0; sorted && i < sorted->nfont && chosen.empty(); ++i) {
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch && FcCharSetHasChar(charset, character))
                chosen = fileOf(sorted->fonts[i]);
        }
        files.push_back(std::to_string(character) + " " + chosen);
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return files;
}

TEST(FontConfiguration, choosesTheSystemConfigurationsFontsForEveryFaceAndCharacterShown)
{
    FcConfig* system = FcInitLoadConfigAndFonts();
    FcConfig* bundle = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoad(bundle, reinterpret_cast<const FcChar8*>((resources / "fonts.conf").c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(bundle));
    std::set<FcChar32> characters = charactersShown();
    ASSERT_GT(characters.size(), 100u);
    for (const Face& face : faces) {
        SCOPED_TRACE(std::string(face.family) + (face.bold ? " bold" : "") + (face.italic ? " italic" : ""));
        std::vector<std::string> expected = fontsFor(system, face, characters);
        ASSERT_FALSE(expected.front().empty());
        EXPECT_EQ(fontsFor(bundle, face, characters), expected);
    }
    FcConfigDestroy(bundle);
    FcConfigDestroy(system);
}

} // namespace
