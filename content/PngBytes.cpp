/*
 * Bytes already in hand are wrapped in a fulfilled future, so bytes() reads them the same way as
 * bytes an encoder delivers later.
 */
#include "content/PngBytes.h"

#include <utility>

namespace content {

namespace {

std::shared_future<PngBytes::Bytes> ready(PngBytes::Bytes bytes)
{
    std::promise<PngBytes::Bytes> promise;
    promise.set_value(std::move(bytes));
    return promise.get_future().share();
}

}

PngBytes::PngBytes(Bytes bytes)
    : m_bytes(ready(std::move(bytes)))
{
}

PngBytes::PngBytes(std::initializer_list<unsigned char> bytes)
    : PngBytes(Bytes(bytes))
{
}

PngBytes::PngBytes(std::size_t count, unsigned char value)
    : PngBytes(Bytes(count, value))
{
}

PngBytes::PngBytes(std::shared_future<Bytes> pending)
    : m_bytes(std::move(pending))
{
}

const PngBytes::Bytes& PngBytes::bytes() const
{
    // A default-constructed PngBytes has no future to ask, and the static vector gives the
    // returned reference something that outlives the call.
    static const Bytes none;
    return m_bytes.valid() ? m_bytes.get() : none;
}

}
