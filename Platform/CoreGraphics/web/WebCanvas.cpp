/*
 * Carries drawing, image and text measuring calls from C++ to the browser's 2D canvas API. A
 * handle is an index into a script-side table whose entries hold a canvas, the context now drawn
 * to and the contexts beneath open layers. Creating a canvas or measuring text sets up that table,
 * and the other calls rely on it. Painting goes through one helper that applies the blend and
 * restores the context. Beginning a layer swaps the entry's context, so the same calls then draw
 * into the layer until it is ended and composited. The end of each frame makes used layer canvases
 * available again.
 */
#include "Platform/CoreGraphics/web/WebCanvas.h"

#include <emscripten.h>

// The script side: a table of canvases, each with its 2D context and a stack of transparency
// layers (further canvases of the same size that end up composited into the one beneath).
EM_JS(void, kc_setup, (), {
    if (Module.kc)
        return;
    var kc = { list: [null], free: [] };
    kc.canvas = function(w, h) {
        // Without OffscreenCanvas a canvas element serves instead; it is not added to the page.
        if (typeof OffscreenCanvas !== 'undefined')
            return new OffscreenCanvas(w, h);
        var e = document.createElement('canvas');
        e.width = w;
        e.height = h;
        return e;
    };
    kc.add = function(canvas) {
        var ctx = canvas.getContext('2d');
        ctx.imageSmoothingQuality = 'high';
        // Released ids are used again before the table grows. The table starts with a null entry,
        // so 0 is never given out as a handle.
        var id = kc.free.length ? kc.free.pop() : kc.list.length;
        // The offsets are where the current layer's top left pixel lies in the whole canvas, and
        // are zero while no layer is open.
        kc.list[id] = { canvas: canvas, ctx: ctx, layers: [], offsetX: 0, offsetY: 0 };
        return id;
    };
    kc.ctx = function(id) { return kc.list[id].ctx; };
    kc.colour = function(r, g, b, a) {
        // Channels run from 0 to 1 and become 0 to 255, 0.5 giving 128; alpha stays as it is,
        // since CSS takes it from 0 to 1.
        return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    };
    kc.blends = ['source-over', 'multiply', 'source-over', 'destination-out'];
    kc.rect = function(x, y, w, h) {
        // A separate path object leaves the path being built on the context alone.
        var shape = new Path2D();
        shape.rect(x, y, w, h);
        return shape;
    };
    // Draws with the blend; "copy" clears the shape's area first, as the shape alone is replaced
    // (only that blend needs the shape).
    kc.paint = function(ctx, blend, shape, draw) {
        // This outer save lets the draw callbacks change transform, alpha, styles and clip freely;
        // the restore at the end undoes it all.
        ctx.save();
        if (blend == 2) {
            ctx.save();
            if (shape)
                ctx.clip(shape);
            // The clip was taken under the caller's transform and stays where it is; with the
            // identity the clearing rectangle then covers the canvas however the context is scaled
            // or rotated.
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
            ctx.restore();
        }
        // The blend number indexes this list. 2 uses plain source-over because the old pixels have
        // been cleared by then.
        ctx.globalCompositeOperation = kc.blends[blend];
        draw(ctx);
        ctx.restore();
    };
    // A decoded picture drawn upright at another size than its own, on whole device pixels (a
    // picture for two pixels a point on a screen of three), is resampled once and then copied:
    // resampling it in every frame of a swipe costs more than the rest of the frame.
    kc.resampled = function(entry, c, w, h) {
        var m = c.getTransform();
        // Rotated, skewed or mirrored drawing is left to the browser, as is a picture still being
        // decoded. Canvases not marked as pictures are left out because their contents may change,
        // which would make a kept copy stale.
        if (!entry.picture || entry.pending || !c.imageSmoothingEnabled || m.b || m.c || m.a <= 0 || m.d <= 0)
            return null;
        var width = Math.round(w * m.a), height = Math.round(h * m.d);
        var whole = function(v) { return Math.abs(v - Math.round(v)) < 0.01; };
        // A picture of 200 pixels drawn 100 points wide at scale 3 needs 300 pixels and is
        // resampled; at scale 2 it already matches and is drawn directly. A fractional size or
        // position can't be met by a plain copy, so that is drawn directly too.
        if ((width == entry.canvas.width && height == entry.canvas.height) || !whole(w * m.a) || !whole(h * m.d) || !whole(m.e) || !whole(m.f))
            return null;
        var resampled = entry.resampled;
        // Each picture keeps one resampled copy, for the size last asked for; another size
        // replaces it.
        if (!resampled || resampled.width != width || resampled.height != height) {
            resampled = kc.canvas(width, height);
            var rc = resampled.getContext('2d');
            rc.imageSmoothingQuality = c.imageSmoothingQuality;
            rc.drawImage(entry.canvas, 0, 0, width, height);
            entry.resampled = resampled;
        }
        // Leaves the context moved to the picture's device pixel without scaling, so the caller
        // has to draw the result at 0, 0 in its own size. The caller's surrounding save and
        // restore bring the old transform back.
        c.setTransform(1, 0, 0, 1, 0, 0);
        c.translate(Math.round(m.e), Math.round(m.f));
        return resampled;
    };
    kc.text = kc.canvas(1, 1).getContext('2d');
    // Laying out a screen measures the same few fonts and texts again and again, and setting a
    // context's font parses it anew each time: the first frame waited mostly on that.
    kc.textFont = null;
    kc.setTextFont = function(font) {
        // Compared with the string last set, because a context's font property reads back in the
        // browser's own normalised form. This works only as long as the measuring context's font
        // is set nowhere else.
        if (kc.textFont !== font) {
            kc.text.font = font;
            kc.textFont = font;
        }
    };
    kc.fontMetrics = {};
    kc.widths = new Map();
    kc.measure = function(font, text) {
        var key = font + '\n' + text;
        var width = kc.widths.get(key);
        // Compared with undefined, since 0 is a valid width, as for an empty text.
        if (width === undefined) {
            kc.setTextFont(font);
            width = kc.text.measureText(text).width;
            // A bound on what a long session keeps; the first screens' texts come back soon.
            if (kc.widths.size >= 4096)
                kc.widths.clear();
            kc.widths.set(key, width);
        }
        return width;
    };
    // Layer canvases by size, each with the frame it was last composited in.
    kc.pool = {};
    kc.frame = 0;
    Module.kc = kc;
});

EM_JS(int, kc_create, (int w, int h), {return Module.kc.add(Module.kc.canvas(w, h)); });
// The id goes straight back into use, so a handle must be released once and not used afterwards:
// releasing it twice would give two later canvases the same id.
EM_JS(void, kc_release, (int id), {
    var kc = Module.kc;
    kc.list[id] = null;
    kc.free.push(id);
});
EM_JS(int, kc_width, (int id), { return Module.kc.list[id].canvas.width; });
EM_JS(int, kc_height, (int id), { return Module.kc.list[id].canvas.height; });
// Copies the canvas itself, without the contents of layers still open. The new entry starts with a
// fresh context state and isn't marked as a picture.
EM_JS(int, kc_copy, (int id), {
    var kc = Module.kc;
    var source = kc.list[id].canvas;
    var copy = kc.canvas(source.width, source.height);
    copy.getContext('2d').drawImage(source, 0, 0);
    return kc.add(copy);
});
// Acts on the context of the innermost open layer, so saves and restores have to pair up within a
// layer. One left open would stay on the layer's canvas when it is used again.
EM_JS(void, kc_save, (int id), { Module.kc.ctx(id).save(); });
EM_JS(void, kc_restore, (int id), { Module.kc.ctx(id).restore(); });
// The transform is given for the whole canvas, while a layer's canvas holds only a part of it.
// With a layer starting at x 100, a translation of 120 becomes 20.
EM_JS(void, kc_set_transform, (int id, double a, double b, double c, double d, double e, double f), {
    var entry = Module.kc.list[id];
    entry.ctx.setTransform(a, b, c, d, e - entry.offsetX, f - entry.offsetY);
});
EM_JS(void, kc_line_width, (int id, double w), { Module.kc.ctx(id).lineWidth = w; });
EM_JS(void, kc_begin_path, (int id), { Module.kc.ctx(id).beginPath(); });
EM_JS(void, kc_move_to, (int id, double x, double y), { Module.kc.ctx(id).moveTo(x, y); });
EM_JS(void, kc_line_to, (int id, double x, double y), { Module.kc.ctx(id).lineTo(x, y); });
EM_JS(void, kc_curve_to, (int id, double x1, double y1, double x2, double y2, double x, double y), { Module.kc.ctx(id).bezierCurveTo(x1, y1, x2, y2, x, y); });
EM_JS(void, kc_rect, (int id, double x, double y, double w, double h), { Module.kc.ctx(id).rect(x, y, w, h); });
// Each arc is joined to the one before by a straight line, which forms the sides. The move to the
// first arc's start keeps a line from being drawn from an earlier subpath. The radius should be no
// more than half the shorter side, or the corners overlap.
EM_JS(void, kc_rounded_rect, (int id, double x, double y, double w, double h, double r), {
    var ctx = Module.kc.ctx(id);
    var maxX = x + w, maxY = y + h;
    ctx.moveTo(maxX - r, y);
    ctx.arc(maxX - r, y + r, r, -Math.PI / 2, 0);
    ctx.arc(maxX - r, maxY - r, r, 0, Math.PI / 2);
    ctx.arc(x + r, maxY - r, r, Math.PI / 2, Math.PI);
    ctx.arc(x + r, y + r, r, Math.PI, 3 * Math.PI / 2);
    ctx.closePath();
});
// Starts at the ellipse's first point, as ellipse() would otherwise draw a line there from the
// current point.
EM_JS(void, kc_ellipse, (int id, double cx, double cy, double rx, double ry), {
    var ctx = Module.kc.ctx(id);
    ctx.moveTo(cx + rx, cy);
    ctx.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
    ctx.closePath();
});
EM_JS(void, kc_close_path, (int id), { Module.kc.ctx(id).closePath(); });
// The path is used up by filling. It isn't part of the state that save and restore keep, so it has
// to be dropped explicitly or the next shape would be added to it.
EM_JS(void, kc_fill, (int id, double r, double g, double b, double a, int blend), {
    var kc = Module.kc;
    var ctx = kc.ctx(id);
    kc.paint(ctx, blend, null, function(c) {
        if (blend == 2)
            c.clip();
        // destination-out removes as much as the source is opaque, so blend 3 paints with full
        // alpha to erase completely, whatever the colour's own alpha.
        c.fillStyle = kc.colour(r, g, b, blend == 3 ? 1 : a);
        c.fill();
    });
    ctx.beginPath();
});
// As with filling, the path is dropped afterwards. The width is the one last set on the current
// context.
EM_JS(void, kc_stroke, (int id, double r, double g, double b, double a, int blend), {
    var kc = Module.kc;
    var ctx = kc.ctx(id);
    kc.paint(ctx, blend, null, function(c) {
        c.strokeStyle = kc.colour(r, g, b, blend == 3 ? 1 : a);
        c.stroke();
    });
    ctx.beginPath();
});
// Leaves the current path alone, unlike filling a path; the extra path object is made only for the
// blend that clears first.
EM_JS(void, kc_fill_rect, (int id, double x, double y, double w, double h, double r, double g, double b, double a, int blend), {
    var kc = Module.kc;
    kc.paint(kc.ctx(id), blend, blend == 2 ? kc.rect(x, y, w, h) : null, function(c) {
        c.fillStyle = kc.colour(r, g, b, blend == 3 ? 1 : a);
        c.fillRect(x, y, w, h);
    });
});
EM_JS(void, kc_stroke_rect, (int id, double x, double y, double w, double h, double r, double g, double b, double a, int blend), {
    var kc = Module.kc;
    kc.paint(kc.ctx(id), blend, null, function(c) {
        c.strokeStyle = kc.colour(r, g, b, blend == 3 ? 1 : a);
        c.strokeRect(x, y, w, h);
    });
});
// The transform and clip in force apply to both ways of clearing.
EM_JS(void, kc_clear_rect, (int id, double x, double y, double w, double h, int opaque), {
    var ctx = Module.kc.ctx(id);
    if (opaque) {
        // An opaque canvas is cleared to black instead of transparent. The save keeps this fill
        // from changing the caller's blend and fill style.
        ctx.save();
        ctx.globalCompositeOperation = 'source-over';
        ctx.fillStyle = '#000';
        ctx.fillRect(x, y, w, h);
        ctx.restore();
    } else {
        ctx.clearRect(x, y, w, h);
    }
});
// Positions are device pixels of the canvas, whatever its transform, and source and target may
// overlap. The scratch canvas only grows, so moves of varying size don't keep allocating. The clip
// to the target is essential: with the "copy" operation everything else inside the clip would be
// erased. It reads the canvas but writes to the current context, so it belongs outside layers, and
// it drops the current path.
EM_JS(void, kc_move_pixels, (int id, int x, int y, int w, int h, int dx, int dy), {
    var kc = Module.kc;
    var entry = kc.list[id];
    var ctx = entry.ctx;
    // By way of a scratch canvas: a canvas drawn onto itself is copied whole first, which costs
    // the browser twice what the two copies of the moved part do.
    var scratch = kc.scratch;
    if (!scratch || scratch.width < w || scratch.height < h)
        scratch = kc.scratch = kc.canvas(Math.max(w, scratch ? scratch.width : 0), Math.max(h, scratch ? scratch.height : 0));
    var scratchContext = scratch.getContext('2d');
    scratchContext.globalCompositeOperation = 'copy';
    scratchContext.drawImage(entry.canvas, x, y, w, h, 0, 0, w, h);
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = 'copy';
    ctx.beginPath();
    ctx.rect(x + dx, y + dy, w, h);
    ctx.clip();
    ctx.drawImage(scratch, 0, 0, w, h, x + dx, y + dy, w, h);
    ctx.restore();
});
// Intersects with the clip already there, so the clip can only shrink until a restore. The path is
// dropped, as after a fill.
EM_JS(void, kc_clip, (int id), {
    var ctx = Module.kc.ctx(id);
    ctx.clip();
    ctx.beginPath();
});
// Clips through a separate path, so a path under construction survives.
EM_JS(void, kc_clip_rect, (int id, double x, double y, double w, double h), {
    var kc = Module.kc;
    kc.ctx(id).clip(kc.rect(x, y, w, h));
});
EM_JS(void, kc_draw_image, (int id, int image, double x, double y, double w, double h, double alpha, int blend), {
    var kc = Module.kc;
    var entry = kc.list[image];
    kc.paint(kc.ctx(id), blend, blend == 2 ? kc.rect(x, y, w, h) : null, function(c) {
        c.globalAlpha = alpha;
        // Image rows run downwards while the caller's y axis runs upwards. Moving to the far edge
        // and mirroring y puts the image's top row at y + h.
        c.translate(x, y + h);
        c.scale(1, -1);
        // Has to come after the flip, because the choice depends on the final transform: under an
        // upward y axis, the flip is what makes the picture upright.
        var resampled = kc.resampled(entry, c, w, h);
        if (resampled)
            c.drawImage(resampled, 0, 0);
        else
            c.drawImage(entry.canvas, 0, 0, w, h);
    });
});
// stops points to five doubles a stop: position, red, green, blue, alpha. The shift by 3 turns a
// byte address into an index into HEAPF64, so address 4096 is element 512. Positions are clamped
// because addColorStop throws outside 0 to 1.
EM_JS(void, kc_linear_gradient, (int id, const double* stops, int count, double x0, double y0, double x1, double y1, const double* band, double ax, double ay, double aw, double ah, double alpha, int blend), {
    var kc = Module.kc;
    var ctx = kc.ctx(id);
    var gradient = ctx.createLinearGradient(x0, y0, x1, y1);
    var s = stops >> 3;
    for (var i = 0; i < count; ++i, s += 5)
        gradient.addColorStop(Math.min(1, Math.max(0, HEAPF64[s])), kc.colour(HEAPF64[s + 1], HEAPF64[s + 2], HEAPF64[s + 3], HEAPF64[s + 4]));
    var shape;
    if (band) {
        // The band is four corners as x, y pairs, joined in the order given; a null pointer means
        // the plain rectangle is filled instead.
        var p = band >> 3;
        shape = new Path2D();
        shape.moveTo(HEAPF64[p], HEAPF64[p + 1]);
        shape.lineTo(HEAPF64[p + 2], HEAPF64[p + 3]);
        shape.lineTo(HEAPF64[p + 4], HEAPF64[p + 5]);
        shape.lineTo(HEAPF64[p + 6], HEAPF64[p + 7]);
        shape.closePath();
    } else {
        shape = kc.rect(ax, ay, aw, ah);
    }
    kc.paint(ctx, blend, shape, function(c) {
        // Applies on top of the alpha that each stop carries.
        c.globalAlpha = alpha;
        c.fillStyle = gradient;
        c.fill(shape);
    });
});
// A layer covers only the clip's pixels (x, y in the whole canvas); its canvases are kept for the next layer of that size,
// each remembering the part it was painted in, which alone needs clearing. A canvas composited in this frame is not taken
// again before the frame ends: the canvas beneath still refers to its pixels until it is drawn itself, so painting it
// would first copy all of them.
EM_JS(void, kc_begin_layer, (int id, int x, int y, int w, int h), {
    var kc = Module.kc;
    var entry = kc.list[id];
    var key = w + 'x' + h;
    var kept = kc.pool[key] || [];
    var free = -1;
    for (var i = kept.length - 1; i >= 0 && free < 0; --i) {
        // A canvas composited in this frame carries its number and is passed over. Searching from
        // the end takes the one returned most recently, so surplus canvases at the front grow old
        // and can be let go.
        if (kept[i].frame < kc.frame)
            free = i;
    }
    var layer = free >= 0 ? kept.splice(free, 1)[0] : kc.canvas(w, h).getContext('2d');
    layer.setTransform(1, 0, 0, 1, 0, 0);
    if (layer.painted)
        layer.clearRect(layer.painted[0], layer.painted[1], layer.painted[2], layer.painted[3]);
    layer.painted = null;
    var t = entry.ctx.getTransform();
    layer.setTransform(t.a, t.b, t.c, t.d, t.e + entry.offsetX - x, t.f + entry.offsetY - y);
    layer.lineWidth = entry.ctx.lineWidth;
    entry.layers.push({ ctx: entry.ctx, offsetX: entry.offsetX, offsetY: entry.offsetY, x: x, y: y });
    entry.ctx = layer;
    entry.offsetX = x;
    entry.offsetY = y;
});
// Must match an earlier begin. The ink has to cover everything drawn in the layer: what lies
// outside is neither composited nor cleared before the canvas is used again. It is given in
// whole-canvas pixels and cut to the layer, so for a layer at x 100, 50 wide, ink from 90 with
// width 30 leaves 0 to 20.
EM_JS(void, kc_end_layer, (int id, double alpha, int blend, int inkX, int inkY, int inkW, int inkH), {
    var kc = Module.kc;
    var entry = kc.list[id];
    var layer = entry.ctx;
    var below = entry.layers.pop();
    entry.ctx = below.ctx;
    entry.offsetX = below.offsetX;
    entry.offsetY = below.offsetY;
    // The ink within the layer, in the layer's pixels.
    var left = Math.max(inkX - below.x, 0), top = Math.max(inkY - below.y, 0);
    var right = Math.min(inkX + inkW - below.x, layer.canvas.width), bottom = Math.min(inkY + inkH - below.y, layer.canvas.height);
    var w = right - left, h = bottom - top;
    kc.paint(entry.ctx, blend, null, function(c) {
        // With no ink inside the layer there is nothing to copy, but the canvas still goes back to
        // the pool.
        if (w <= 0 || h <= 0)
            return;
        c.setTransform(1, 0, 0, 1, 0, 0);
        c.globalAlpha = alpha;
        // The target is in pixels of the canvas beneath, which may be a layer itself: ink at 5 in
        // a layer at 100, over a layer starting at 40, lands at 65.
        c.drawImage(layer.canvas, left, top, w, h, below.x + left - below.offsetX, below.y + top - below.offsetY, w, h);
    });
    layer.painted = w > 0 && h > 0 ? [left, top, w, h] : null;
    layer.frame = kc.frame;
    var key = layer.canvas.width + 'x' + layer.canvas.height;
    (kc.pool[key] = kc.pool[key] || []).push(layer);
});
// Layer canvases unused for two seconds of frames are let go.
EM_JS(void, kc_frame_did_end, (), {
    var kc = Module.kc;
    if (!kc)
        return;
    kc.frame += 1;
    if (kc.frame % 120)
        return;
    for (var key in kc.pool) {
        // The sweep runs every 120 frames, so a canvas goes between 121 and 240 frames after its
        // last use.
        kc.pool[key] = kc.pool[key].filter(function(layer) { return layer.frame >= kc.frame - 120; });
        if (!kc.pool[key].length)
            delete kc.pool[key];
    }
});
// The browser decodes the picture into its canvas away from the page's thread, starting once the frame has been shown;
// until it is done the canvas is marked pending.
EM_JS(void, kc_decode_png, (int id, const uint8_t* bytes, int length), {
    var kc = Module.kc;
    var entry = kc.list[id];
    entry.pending = true;
    if (typeof createImageBitmap === 'undefined' || typeof Blob === 'undefined')
        return;
    var file = HEAPU8.slice(bytes, bytes + length);
    setTimeout(function() {
        // By now the canvas may have been released, its id given to another, or the decoding
        // cancelled; comparing the entry itself catches a reused id.
        if (kc.list[id] !== entry || !entry.pending)
            return;
        // The bytes were copied out of the heap before the timeout, so the caller's buffer need
        // not outlive the call. Colour conversion is off to keep the values stored in the file.
        createImageBitmap(new Blob([file], { type: 'image/png' }), { colorSpaceConversion: 'none', premultiplyAlpha: 'default' }).then(function(bitmap) {
            // Checked again because decoding takes time as well. After a failure or a size that
            // doesn't match, the entry stays pending, and kc_cancel_decoding will report it.
            if (kc.list[id] === entry && entry.pending && bitmap.width == entry.canvas.width && bitmap.height == entry.canvas.height) {
                entry.ctx.drawImage(bitmap, 0, 0);
                entry.pending = false;
                // From here on the picture may be resampled and that copy kept, so any older copy
                // is dropped.
                entry.picture = true;
                entry.resampled = null;
            }
            bitmap.close();
        }, function() {});
    }, 0);
});
// Returns 1 if the picture had not arrived, so the caller knows the canvas still lacks it.
// Clearing the mark also makes a decode under way discard its result.
EM_JS(int, kc_cancel_decoding, (int id), {
    var entry = Module.kc.list[id];
    var pending = entry.pending ? 1 : 0;
    entry.pending = false;
    return pending;
});
// The array is a view of the heap, not a copy, and the pixels are taken during the call. They are
// w * h * 4 bytes of RGBA with alpha not multiplied in. putImageData ignores transform, clip and
// blend.
EM_JS(void, kc_put_pixels, (int id, const uint8_t* rgba, int w, int h), {
    var data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
    var entry = Module.kc.list[id];
    entry.canvas.getContext('2d').putImageData(data, 0, 0);
    // Only pictures get their pixels this way; nothing draws into them afterwards.
    entry.picture = true;
    entry.resampled = null;
});
// The caller provides width * height * 4 bytes. Colours come back with alpha not multiplied in, so
// those of nearly transparent pixels may differ slightly from what was put in.
EM_JS(void, kc_get_pixels, (int id, uint8_t* rgba), {
    var canvas = Module.kc.list[id].canvas;
    var data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    HEAPU8.set(data, rgba);
});
// The mask's red channel becomes its alpha: 255 keeps the image, 0 removes it and 128 leaves about
// half. The mask is stretched to the image's size. Both inputs stay unchanged, and the result is a
// new canvas that the caller has to release.
EM_JS(int, kc_mask, (int image, int mask), {
    var kc = Module.kc;
    var source = kc.list[image].canvas;
    var gray = kc.list[mask].canvas;
    var pixels = gray.getContext('2d').getImageData(0, 0, gray.width, gray.height);
    var d = pixels.data;
    for (var i = 0; i < d.length; i += 4)
        d[i + 3] = d[i];
    var coverage = kc.canvas(gray.width, gray.height);
    coverage.getContext('2d').putImageData(pixels, 0, 0);
    var result = kc.canvas(source.width, source.height);
    var ctx = result.getContext('2d');
    ctx.drawImage(source, 0, 0);
    ctx.globalCompositeOperation = 'destination-in';
    ctx.drawImage(coverage, 0, 0, source.width, source.height);
    return kc.add(result);
});
EM_JS(double, kc_measure_text, (const char* font, const char* text), {
    return Module.kc.measure(UTF8ToString(font), UTF8ToString(text));
});
EM_JS(void, kc_font_metrics, (const char* font, double* ascent, double* descent), {
    var kc = Module.kc;
    var key = UTF8ToString(font);
    var metrics = kc.fontMetrics[key];
    if (!metrics) {
        kc.setTextFont(key);
        // The font's bounding box doesn't depend on the text measured, so any string serves here.
        var m = kc.text.measureText('Xg');
        metrics = kc.fontMetrics[key] = [m.fontBoundingBoxAscent, m.fontBoundingBoxDescent];
    }
    HEAPF64[ascent >> 3] = metrics[0];
    HEAPF64[descent >> 3] = metrics[1];
});
EM_JS(void, kc_fill_text, (int id, const char* font, const char* text, double x, double y, double r, double g, double b, double a, int blend), {
    var kc = Module.kc;
    kc.paint(kc.ctx(id), blend, null, function(c) {
        // Set inside the painting helper, so the context's former font returns afterwards. The
        // measuring context is a different one, and its remembered font stays correct.
        c.font = UTF8ToString(font);
        c.textBaseline = 'alphabetic';
        c.fillStyle = kc.colour(r, g, b, a);
        c.fillText(UTF8ToString(text), x, y);
    });
});

namespace WebCanvas {

// Setup does nothing after the first time, so it can run for every canvas.
Handle create(int w, int h)
{
    kc_setup();
    return kc_create(w, h);
}
void release(Handle id) { kc_release(id); }
int width(Handle id) { return kc_width(id); }
int height(Handle id) { return kc_height(id); }
Handle copy(Handle id) { return kc_copy(id); }
void movePixels(Handle id, int x, int y, int w, int h, int dx, int dy) { kc_move_pixels(id, x, y, w, h, dx, dy); }
void save(Handle id) { kc_save(id); }
void restore(Handle id) { kc_restore(id); }
void setTransform(Handle id, const CGAffineTransform& t) { kc_set_transform(id, t.a, t.b, t.c, t.d, t.tx, t.ty); }
void setLineWidth(Handle id, double w) { kc_line_width(id, w); }
void beginPath(Handle id) { kc_begin_path(id); }
void moveTo(Handle id, double x, double y) { kc_move_to(id, x, y); }
void lineTo(Handle id, double x, double y) { kc_line_to(id, x, y); }
void curveTo(Handle id, double x1, double y1, double x2, double y2, double x, double y) { kc_curve_to(id, x1, y1, x2, y2, x, y); }
void rect(Handle id, double x, double y, double w, double h) { kc_rect(id, x, y, w, h); }
void roundedRect(Handle id, double x, double y, double w, double h, double r) { kc_rounded_rect(id, x, y, w, h, r); }
void ellipse(Handle id, double cx, double cy, double rx, double ry) { kc_ellipse(id, cx, cy, rx, ry); }
void closePath(Handle id) { kc_close_path(id); }
void fill(Handle id, const Paint& p) { kc_fill(id, p.red, p.green, p.blue, p.alpha, p.blend); }
void stroke(Handle id, const Paint& p) { kc_stroke(id, p.red, p.green, p.blue, p.alpha, p.blend); }
void fillRect(Handle id, double x, double y, double w, double h, const Paint& p) { kc_fill_rect(id, x, y, w, h, p.red, p.green, p.blue, p.alpha, p.blend); }
void strokeRect(Handle id, double x, double y, double w, double h, const Paint& p) { kc_stroke_rect(id, x, y, w, h, p.red, p.green, p.blue, p.alpha, p.blend); }
void clearRect(Handle id, double x, double y, double w, double h, bool opaque) { kc_clear_rect(id, x, y, w, h, opaque); }
void clip(Handle id) { kc_clip(id); }
void clipRect(Handle id, double x, double y, double w, double h) { kc_clip_rect(id, x, y, w, h); }
void drawImageFlipped(Handle id, Handle image, double x, double y, double w, double h, double alpha, int blend) { kc_draw_image(id, image, x, y, w, h, alpha, blend); }
void linearGradient(Handle id, const double* stops, int count, double x0, double y0, double x1, double y1, const double* band, CGRect area, double alpha, int blend)
{
    kc_linear_gradient(id, stops, count, x0, y0, x1, y1, band, area.origin.x, area.origin.y, area.size.width, area.size.height, alpha, blend);
}
void beginLayer(Handle id, int x, int y, int w, int h) { kc_begin_layer(id, x, y, w, h); }
// Pairs with beginLayer, innermost layer first. The ink is given in pixels of the whole canvas,
// not of the layer.
void endLayer(Handle id, double alpha, int blend, int inkX, int inkY, int inkWidth, int inkHeight) { kc_end_layer(id, alpha, blend, inkX, inkY, inkWidth, inkHeight); }
// Expected once a frame: layer canvases used in a frame can't be taken again until this has
// advanced the count.
void frameDidEnd() { kc_frame_did_end(); }
void decodePNG(Handle id, const uint8_t* bytes, size_t length) { kc_decode_png(id, bytes, static_cast<int>(length)); }
bool cancelDecoding(Handle id) { return kc_cancel_decoding(id); }
void putPixels(Handle id, const uint8_t* rgba, int w, int h) { kc_put_pixels(id, rgba, w, h); }
void getPixels(Handle id, uint8_t* rgba) { kc_get_pixels(id, rgba); }
Handle mask(Handle image, Handle maskImage) { return kc_mask(image, maskImage); }
// Text can be measured before any canvas exists, so the setup runs here too.
double measureText(const std::string& font, const std::string& text) { kc_setup(); return kc_measure_text(font.c_str(), text.c_str()); }
void fontMetrics(const std::string& font, double& ascent, double& descent) { kc_setup(); kc_font_metrics(font.c_str(), &ascent, &descent); }
// The script copies both strings during the call, so temporaries will do; a null byte inside the
// text would end it early.
void fillText(Handle id, const std::string& font, const std::string& text, double x, double baseline, const Paint& p)
{
    kc_fill_text(id, font.c_str(), text.c_str(), x, baseline, p.red, p.green, p.blue, p.alpha, p.blend);
}

} // namespace WebCanvas
