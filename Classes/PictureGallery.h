#pragma once

#include "ContentSchema/ContentSchema.h"
#include "KWLibrary/KWContentStatements.h"
#include "Platform/CoreGraphics/CGColor.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

// Section titles of the index lists; entry n - 1 names the pictures of kind (TYPE) n.
inline constexpr auto& visionIllusionTypeTitles = ContentSchema::visionIllusionKinds;
inline constexpr auto& colorTestTypeTitles = ContentSchema::colorTestKinds;

// The tint of both galleries' bars, in the browsers and in the index lists.
inline constexpr CGColor galleryBarTint { 0.38f, 0.545f, 0.16f, 1.0f };

// What tells the two galleries apart besides their classes: their content and their texts.
struct PictureGallery {
    KWContentGallery content;
    // Filled with the one-based number of the current picture and the number of pictures.
    const char* titleFormat;
    std::span<const char* const> typeTitles;

    const KWNamedStatement& statement(KWContentQuery query) const { return kwContentStatement(content, query); }
    // The section title of a kind, or nothing for a kind outside the table.
    const char* typeTitle(int type) const
    {
        return type >= 1 && static_cast<std::size_t>(type) <= typeTitles.size() ? typeTitles[static_cast<std::size_t>(type) - 1] : nullptr;
    }
};

inline constexpr PictureGallery visionIllusionGallery { KWContentGallery::VisionIllusion, "Vision Illusion: %i/%i", visionIllusionTypeTitles };
inline constexpr PictureGallery colorTestGallery { KWContentGallery::ColorTest, "Color Test: %i/%i", colorTestTypeTitles };
