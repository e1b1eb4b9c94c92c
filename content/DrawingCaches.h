#pragma once

namespace content {

// Hands back the font and glyph caches that Cairo and fontconfig keep for the life of
// the process, so that a leak check at exit sees only real leaks. Call it once, at the
// end, after every surface and context is gone.
void releaseDrawingCaches();

}
