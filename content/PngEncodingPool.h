#pragma once

#include "content/PngBytes.h"

#include <cairo.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace content {

// Encodes pictures on the machine's other cores while the caller goes on drawing. Each picture's
// bytes depend on its pixels alone, so the files are the same whichever core finishes first.
class PngEncodingPool {
public:
    // The pool every canvas hands its picture to. KESTROVA_ENCODING_THREADS, when set, fixes how
    // many encoders it runs (the generator's tests compare runs of different counts).
    static PngEncodingPool& shared();

    explicit PngEncodingPool(unsigned encoders);
    ~PngEncodingPool();
    PngEncodingPool(const PngEncodingPool&) = delete;
    PngEncodingPool& operator=(const PngEncodingPool&) = delete;

    // Encodes a copy of the surface as it is now, so the caller may go on drawing on it. Waits
    // while a few pictures per encoder are already waiting, which bounds the copies held.
    PngBytes encode(cairo_surface_t* surface, int scale);

private:
    void encodeUntilStopped();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::packaged_task<PngBytes::Bytes()>> m_waiting;
    std::size_t m_mostWaiting;
    bool m_stopping { false };
    std::vector<std::thread> m_encoders;
};

}
