#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <vector>

namespace runtime {

// A stream buffer that hands its text to a writer in large blocks and remembers why a write
// failed, so that the program can say so instead of losing output silently.
class outputBuffer : public std::streambuf {
public:
    // Writes all of a block, or fails: returns 0, or the system's code of the failure.
    using writer = std::function<int(const char* text, std::size_t count)>;

    static constexpr std::size_t defaultCapacity = 1 << 16;

    explicit outputBuffer(writer write, std::size_t capacity = defaultCapacity);
    ~outputBuffer() override;
    outputBuffer(const outputBuffer&) = delete;
    outputBuffer& operator=(const outputBuffer&) = delete;
    outputBuffer(outputBuffer&&) = delete;
    outputBuffer& operator=(outputBuffer&&) = delete;

    // The code of the first failed write, 0 while every write has succeeded.
    [[nodiscard]] int error() const { return error_; }

    // How many characters it has taken so far, written or waiting.
    [[nodiscard]] unsigned long long taken() const {
        return handedOn_ + static_cast<unsigned long long>(pptr() - pbase());
    }

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool writeAll(const char* text, std::size_t count);
    bool drain();

    writer write_;
    std::vector<char> storage_;
    int error_ = 0;
    unsigned long long handedOn_ = 0;  // characters that have left the storage
};

}  // namespace runtime
