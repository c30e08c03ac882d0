#pragma once

#include "lab/options.h"
#include "lab/readable_form.h"

#include <ostream>
#include <streambuf>
#include <string>

namespace lab {

// Stands in front of a stream's buffer for its own lifetime: what is written to the stream
// is taken line by line and passed on in the readable form. A write the buffer behind
// refuses fails the write to the stream, as it would have without this in front.
class readableOutput : public std::streambuf {
public:
    readableOutput(std::ostream& stream, generation shown);
    ~readableOutput() override;
    readableOutput(const readableOutput&) = delete;
    readableOutput& operator=(const readableOutput&) = delete;
    readableOutput(readableOutput&&) = delete;
    readableOutput& operator=(readableOutput&&) = delete;

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool take(char character);

    std::ostream& stream_;
    std::streambuf* behind_;
    readableForm form_;
    std::string line_;
};

}  // namespace lab
