#pragma once

#include <cstddef>
#include <limits>

namespace allocator {

// How the block pool finds the 64 KiB page a block lies in: a directory of spans, and for each
// span a map of one byte per page. Generic over the address type, so that one rule serves a
// 64-bit space (user addresses below 2^47, spans of 16 GiB) and the whole of a 32-bit one
// (a single span), without a shift as wide as the address, which C++ leaves undefined.
template <typename Address>
struct pageLookup {
    static constexpr unsigned pageBits = 16;
    static constexpr unsigned widestAddressBits = 47;
    static constexpr unsigned widestSpanBits = 34;
    static constexpr unsigned addressBits = std::numeric_limits<Address>::digits < widestAddressBits
                                                ? std::numeric_limits<Address>::digits
                                                : widestAddressBits;
    static constexpr unsigned spanBits = addressBits < widestSpanBits ? addressBits : widestSpanBits;
    static constexpr std::size_t spans = std::size_t{1} << (addressBits - spanBits);
    static constexpr std::size_t pagesPerSpan = std::size_t{1} << (spanBits - pageBits);

    // The span an address lies in; `spans` or more where it lies beyond what the directory
    // covers.
    static constexpr std::size_t spanOf(Address address) {
        if constexpr (spanBits < std::numeric_limits<Address>::digits) {
            return static_cast<std::size_t>(address >> spanBits);
        } else {
            return 0;
        }
    }

    // The page within its span.
    static constexpr std::size_t pageInSpan(Address address) {
        return static_cast<std::size_t>(address >> pageBits) & (pagesPerSpan - 1);
    }
};

}  // namespace allocator
