#include "runtime/output_buffer.h"

#include <cstring>
#include <utility>

namespace runtime {

outputBuffer::outputBuffer(writer write, std::size_t capacity) : write_(std::move(write)), storage_(capacity) {
    setp(storage_.data(), storage_.data() + storage_.size());
}

outputBuffer::~outputBuffer() {
    drain();
}

bool outputBuffer::writeAll(const char* text, std::size_t count) {
    if (error_ != 0) {
        return false;
    }
    if (count > 0) {
        error_ = write_(text, count);
    }
    return error_ == 0;
}

bool outputBuffer::drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    handedOn_ += pending;
    const bool written = writeAll(pbase(), pending);
    // After a failure the text is dropped too: it can never be delivered in order.
    setp(storage_.data(), storage_.data() + storage_.size());
    return written;
}

outputBuffer::int_type outputBuffer::overflow(int_type character) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
    return character;
}

std::streamsize outputBuffer::xsputn(const char* text, std::streamsize count) {
    const auto length = static_cast<std::size_t>(count);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (length <= room) {
        std::memcpy(pptr(), text, length);
        pbump(static_cast<int>(length));
        return count;
    }
    // Too long for what is left: send the buffer, then either keep the text or pass it on whole.
    if (!drain()) {
        return 0;
    }
    if (length < storage_.size()) {
        std::memcpy(pptr(), text, length);
        pbump(static_cast<int>(length));
        return count;
    }
    handedOn_ += length;
    return writeAll(text, length) ? count : 0;
}

int outputBuffer::sync() {
    return drain() ? 0 : -1;
}

}  // namespace runtime
