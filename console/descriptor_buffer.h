#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

namespace console {

// A stream buffer that writes to a file descriptor in large blocks and remembers why a
// write failed, so that the program can say so instead of losing output silently.
class descriptorBuffer : public std::streambuf {
public:
    static constexpr std::size_t defaultCapacity = 1 << 16;

    explicit descriptorBuffer(int descriptor, std::size_t capacity = defaultCapacity);
    ~descriptorBuffer() override;
    descriptorBuffer(const descriptorBuffer&) = delete;
    descriptorBuffer& operator=(const descriptorBuffer&) = delete;
    descriptorBuffer(descriptorBuffer&&) = delete;
    descriptorBuffer& operator=(descriptorBuffer&&) = delete;

    // The errno of the first failed write, 0 while every write has succeeded.
    [[nodiscard]] int error() const { return error_; }

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool writeAll(const char* text, std::size_t count);
    bool drain();

    int descriptor_;
    std::vector<char> storage_;
    int error_ = 0;
};

}  // namespace console
