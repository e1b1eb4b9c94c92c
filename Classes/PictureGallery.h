#pragma once

#include "Classes/GalleryStatements.h"
#include "ContentSchema/ContentSchema.h"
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
    GalleryTable content;
    // Filled with the one-based number of the current picture and the number of pictures.
    const char* titleFormat;
    std::span<const char* const> typeTitles;

    const KWNamedStatement& statement(GalleryQuery query) const { return galleryStatement(content, query); }
    // The section title of a kind, or nothing for a kind outside the table.
    const char* typeTitle(int type) const
    {
        return type >= 1 && static_cast<std::size_t>(type) <= typeTitles.size() ? typeTitles[static_cast<std::size_t>(type) - 1] : nullptr;
    }
};

inline constexpr PictureGallery visionIllusionGallery { GalleryTable::VisionIllusion, "Vision Illusion: %i/%i", visionIllusionTypeTitles };
inline constexpr PictureGallery colorTestGallery { GalleryTable::ColorTest, "Color Test: %i/%i", colorTestTypeTitles };
