/*
 * Builds the gallery's rows from the catalogue, rendering and encoding picture and icon for one
 * entry after another. An entry that fails to draw ends the program, so no partial list is
 * returned.
 */
#include "content/illusions/Illusions.h"

#include "content/illusions/IllusionCatalogue.h"
#include "content/illusions/IllusionRenderer.h"

#include <cstdio>
#include <cstdlib>

namespace content {

static PngBytes encodeOrDie(const std::unique_ptr<Canvas>& canvas, const char* title)
{
    if (!canvas) {
        // A picture that cannot be drawn is a fault in the generator: stop the build.
        std::fprintf(stderr, "content: drawing the illusion \"%s\" failed\n", title);
        std::abort();
    }
    return canvas->png();
}

std::vector<IllusionRow> drawIllusions()
{
    std::vector<IllusionRow> rows;
    int pk = 0;
    for (const auto& entry : illusions::illusionCatalogue()) {
        IllusionRow row;
        // Keys count from 1 in catalogue order, so reordering the catalogue renumbers the rows.
        row.pk = ++pk;
        row.image = encodeOrDie(illusions::renderPicture(entry.draw), entry.title);
        row.icon = encodeOrDie(illusions::renderIcon(entry), entry.title);
        row.type = static_cast<int>(entry.kind);
        row.title = entry.title;
        row.description = entry.description;
        rows.push_back(std::move(row));
    }
    return rows;
}

}
