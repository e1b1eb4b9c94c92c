/*
 * Hands twelve striped surfaces to a pool made with 3, paints over each one straight after, and
 * then compares the results with direct encodings of freshly drawn copies.
 */
#include "content/PngEncodingPool.h"
#include "content/PngWriter.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

namespace {

cairo_surface_t* makeBands(int band)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 48);
    cairo_t* cr = cairo_create(surface);
    for (int x = 0; x < 64; x += band) {
        // x moves in steps of band, so the remainder is 0 or band and the stripes alternate: with
        // band 3, x = 0 is half transparent and x = 3 opaque.
        cairo_set_source_rgba(cr, x / 64.0, 0.5, 1 - x / 64.0, x % (2 * band) ? 1 : 0.5);
        cairo_rectangle(cr, x, 0, band, 48);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return surface;
}

}

TEST(PngEncodingPool, GivesEachPictureTheBytesEncodingItHereWouldWhileTheCallerGoesOnDrawing)
{
    content::PngEncodingPool pool(3);
    std::vector<cairo_surface_t*> surfaces;
    std::vector<content::PngBytes> pending;
    for (int band = 1; band <= 12; ++band) {
        surfaces.push_back(makeBands(band));
        pending.push_back(pool.encode(surfaces.back(), 2));
        // Drawing on after handing the picture over must not reach the encoder.
        cairo_t* cr = cairo_create(surfaces.back());
        // A new context paints opaque black, which wipes out all the stripes.
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        cairo_surface_destroy(surfaces[i]);
        // The surface is black by now, so the reference needs a new drawing; index 0 held band 1.
        surfaces[i] = makeBands(static_cast<int>(i) + 1);
        EXPECT_EQ(pending[i], content::encodePng(surfaces[i], 2)) << "band " << i + 1;
        cairo_surface_destroy(surfaces[i]);
    }
    EXPECT_TRUE(pool.encode(nullptr, 2).empty());
}
