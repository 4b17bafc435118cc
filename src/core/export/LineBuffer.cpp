#include "core/export/LineBuffer.h"

#include <algorithm>

namespace mirel::exports {

// Grows to at least double the old capacity, and never below 1024 bytes, copying the bytes already
// in the line. This keeps reallocation rare across many small appends.
void LineBuffer::reserve(qsizetype n) {
    const qsizetype capacity = std::max({n, 2 * capacity_, qsizetype(1024)});
    auto bytes = std::make_unique_for_overwrite<char[]>(size_t(capacity));
    if (size_ > 0)
        std::memcpy(bytes.get(), bytes_.get(), size_t(size_));
    bytes_ = std::move(bytes);
    capacity_ = capacity;
}

} // namespace mirel::exports
