/*
 * Turns surfaces into PNG bytes on worker threads. encode() copies the surface, queues a task that
 * owns the copy and returns bytes backed by the task's future; a worker takes the oldest task and
 * fulfils that future. One mutex guards the queue and the stop flag, and one condition variable
 * signals every change to either.
 */
#include "content/PngEncodingPool.h"

#include "content/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace content {

namespace {

// Beyond this many encoders the pictures waiting for them run short before the cores do.
constexpr unsigned mostEncoders = 8;

// The cores this process may run on, which a CPU affinity mask (CI's containers, taskset) makes
// fewer than the machine has.
unsigned usableCores()
{
#if defined(__linux__)
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned encoderCount()
{
    if (const char* asked = std::getenv("KESTROVA_ENCODING_THREADS")) {
        char* end = nullptr;
        unsigned long count = std::strtoul(asked, &end, 10);
        // The whole text must be a positive number, capped at mostEncoders: "12" gives 8, while
        // "0" or "4x" falls back to the usable cores.
        if (end != asked && *end == '\0' && count > 0)
            return static_cast<unsigned>(std::min<unsigned long>(count, mostEncoders));
    }
    return std::min(usableCores(), mostEncoders);
}

cairo_surface_t* copyOf(cairo_surface_t* surface)
{
    // Drawing Cairo still holds back must reach the pixels before they are read directly.
    cairo_surface_flush(surface);
    const int height = cairo_image_surface_get_height(surface);
    cairo_surface_t* copy = cairo_image_surface_create(cairo_image_surface_get_format(surface),
        cairo_image_surface_get_width(surface), height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_stride(copy) != cairo_image_surface_get_stride(surface))
        return copy;
    std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(surface),
        static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * static_cast<std::size_t>(height));
    cairo_surface_mark_dirty(copy);
    return copy;
}

}

PngEncodingPool& PngEncodingPool::shared()
{
    static PngEncodingPool pool(encoderCount());
    return pool;
}

PngEncodingPool::PngEncodingPool(unsigned encoders)
    : m_mostWaiting(2 * static_cast<std::size_t>(std::max(1u, encoders)))
{
    // The threads start using the lock, the queue and the flag at once; m_encoders is declared
    // last, so those members are already built.
    for (unsigned i = 0; i < std::max(1u, encoders); ++i)
        m_encoders.emplace_back([this] { encodeUntilStopped(); });
}

PngEncodingPool::~PngEncodingPool()
{
    {
        // Setting the flag under the lock keeps an encoder from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& encoder : m_encoders)
        encoder.join();
}

PngBytes PngEncodingPool::encode(cairo_surface_t* surface, int scale)
{
    // Anything encodePng refuses is refused here too, without a copy.
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return PngBytes();
    cairo_surface_t* copy = copyOf(surface);
    std::packaged_task<PngBytes::Bytes()> task([copy, scale] {
        PngBytes::Bytes bytes = encodePng(copy, scale).bytes();
        cairo_surface_destroy(copy);
        return bytes;
    });
    // The future has to be taken before the task is moved into the queue.
    PngBytes pending(task.get_future().share());
    {
        std::unique_lock<std::mutex> hold(m_lock);
        // With 4 encoders the ninth waiting picture blocks its caller until an encoder takes one.
        m_changed.wait(hold, [this] { return m_waiting.size() < m_mostWaiting; });
        m_waiting.push_back(std::move(task));
    }
    // Callers awaiting room and encoders awaiting work share m_changed, so waking just one thread
    // could pick the wrong kind.
    m_changed.notify_all();
    return pending;
}

void PngEncodingPool::encodeUntilStopped()
{
    for (;;) {
        std::packaged_task<PngBytes::Bytes()> task;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            m_changed.wait(hold, [this] { return m_stopping || !m_waiting.empty(); });
            // Stopping ends the loop only once the queue is empty, so pictures already queued
            // still get their bytes.
            if (m_waiting.empty())
                return;
            task = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        m_changed.notify_all();
        // Runs outside the lock, so encoders work in parallel; an exception thrown by the task
        // goes into its future.
        task();
    }
}

}
