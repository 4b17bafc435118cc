#pragma once
// The bytes of the line being rendered. Appending is inline and the room is
// kept from line to line: a large export appends hundreds of millions of
// small pieces, where QByteArray's general insert costs more than the copy.
#include <QByteArrayView>
#include <cstring>
#include <memory>

namespace mirel::exports {

class LineBuffer {
public:
    void clear() { size_ = 0; }
    QByteArrayView view() const { return {bytes_.get(), size_}; }

    void append(char c) {
        *room(1) = c;
        ++size_;
    }
    void append(QByteArrayView bytes) {
        if (!bytes.isEmpty())
            std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
        size_ += bytes.size();
    }
    // Space for `n` more bytes after the line; write there, then `advance` to
    // where the writing ended.
    char* room(qsizetype n) {
        if (size_ + n > capacity_)
            reserve(size_ + n);
        return bytes_.get() + size_;
    }
    void advance(const char* end) { size_ = end - bytes_.get(); }

private:
    void reserve(qsizetype n);

    std::unique_ptr<char[]> bytes_;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
};

} // namespace mirel::exports
