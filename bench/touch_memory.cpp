// Takes and touches the given number of kilobytes of fresh memory in 4 MB blocks, as a
// program that grows does, and keeps it to the end. The bench script times it for the peak
// memory of an endless program's runs: what growing that far costs on this machine alone.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <kilobytes>\n", argv[0]);
        return 2;
    }
    constexpr std::size_t block = std::size_t{4} << 20;
    const std::size_t bytes = std::strtoull(argv[1], nullptr, 10) * 1024;
    std::vector<std::unique_ptr<char[]>> kept;
    for (std::size_t taken = 0; taken < bytes; taken += block) {
        kept.emplace_back(new char[block]);
        std::memset(kept.back().get(), 1, block);
    }
    return 0;
}
