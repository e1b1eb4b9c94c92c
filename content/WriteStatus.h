#pragma once

#include <string>

namespace content {

// The outcome of writing a bundle file: empty when it worked, else what went wrong.
struct WriteStatus {
    std::string error;

    bool ok() const { return error.empty(); }
};

}
