#pragma once

#include <ostream>
#include <streambuf>
#include <string_view>

// Writing many short pieces to a stream straight into its buffer, without the setup that each
// call of the stream's own put, write or << makes first. As with those, a buffer that takes less
// than the whole piece marks the stream bad (and so throws where the stream asks for that).
namespace runtime {

inline void writePiece(std::ostream& out, std::string_view piece) {
    std::streambuf* buffer = out.rdbuf();
    const auto length = static_cast<std::streamsize>(piece.size());
    if (buffer == nullptr || buffer->sputn(piece.data(), length) != length) {
        out.setstate(std::ios::badbit);
    }
}

inline void writePiece(std::ostream& out, char character) {
    using traits = std::char_traits<char>;
    std::streambuf* buffer = out.rdbuf();
    if (buffer == nullptr || traits::eq_int_type(buffer->sputc(character), traits::eof())) {
        out.setstate(std::ios::badbit);
    }
}

}  // namespace runtime
