#include "lab/readable_output.h"

namespace lab {

readableOutput::readableOutput(std::ostream& stream, generation shown)
    : stream_(stream), behind_(stream.rdbuf()), form_(shown) {
    stream_.rdbuf(this);
}

readableOutput::~readableOutput() {
    // rdbuf() would clear the stream's state, which its owner may still want to read.
    const std::ios::iostate state = stream_.rdstate();
    const std::ios::iostate exceptions = stream_.exceptions();
    stream_.exceptions(std::ios::goodbit);
    stream_.rdbuf(behind_);
    stream_.clear(state);
    stream_.exceptions(exceptions);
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
