/*
 * Resets Cairo's static caches before shutting fontconfig down, because Cairo's cached fonts can
 * still hold fontconfig objects.
 */
#include "content/DrawingCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace content {

void releaseDrawingCaches()
{
    cairo_debug_reset_static_data();
    FcFini();
}

}
