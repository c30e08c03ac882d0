#include "lab/readable_output.h"

#include <exception>
#include <ios>

namespace lab {

readableOutput::readableOutput(std::ostream& stream, generation shown)
    : stream_(stream), behind_(stream.rdbuf()), form_(shown) {
    stream_.rdbuf(this);
}

readableOutput::~readableOutput() {
    // rdbuf() would clear the stream's state, which its owner may still want to read. The mask
    // goes back while the state is clear; the state of a failed write goes back last, and the
    // exception that then asks to be thrown is not let out: this destructor may be running
    // because that very failure is on its way out already.
    const std::ios::iostate state = stream_.rdstate();
    const std::ios::iostate exceptions = stream_.exceptions();
    stream_.exceptions(std::ios::goodbit);
    stream_.rdbuf(behind_);
    stream_.exceptions(exceptions);
    try {
        stream_.clear(state);
    } catch (const std::exception&) {
        // The state is set before the stream throws; the failure is already the owner's.
    }
}

bool readableOutput::take(char character) {
    if (character != '\n') {
        line_ += character;
        return true;
    }
    const std::string readable = form_.takeLine(line_);
    line_.clear();
    const auto length = static_cast<std::streamsize>(readable.size());
    return behind_->sputn(readable.data(), length) == length;
}

readableOutput::int_type readableOutput::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    return take(traits_type::to_char_type(character)) ? character : traits_type::eof();
}

std::streamsize readableOutput::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize at = 0; at < count; ++at) {
        if (!take(text[at])) {
            return at;
        }
    }
    return count;
}

// A line still being written stays here; everything before it is flushed behind.
int readableOutput::sync() {
    return behind_->pubsync();
}

}  // namespace lab
