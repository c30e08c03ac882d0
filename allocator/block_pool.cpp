#include "allocator/block_pool.h"

#include <new>

namespace allocator {

namespace {

// Which page and which span a block lies in follows from its address alone.
std::uintptr_t addressValue(const void* address) {
    return reinterpret_cast<std::uintptr_t>(address);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

}  // namespace

std::uint8_t blockPool::classOf(const void* address) const {
    const std::uintptr_t value = addressValue(address);
    const std::size_t span = lookup::spanOf(value);
    if (directory_ == nullptr || span >= lookup::spans || (*directory_)[span] == nullptr) {
        return 0;
    }
    return (*(*directory_)[span])[lookup::pageInSpan(value)];
}

// A fresh page from the newest region, mapping a new region when that one is used up.
char* blockPool::takePage() {
    if (regionCursor_ == regionEnd_) {
        if (pagesBeforeRetry_ > 0) {
            --pagesBeforeRetry_;
            return nullptr;
        }
        void* region = source_(regionSize);
        if (region == nullptr) {
            pagesBeforeRetry_ = pagesBetweenRetries - 1;
            return nullptr;
        }
        bytesHeld_ += regionSize;
        ++regionsTaken_;
        regionCursor_ = static_cast<char*>(region);
        regionEnd_ = regionCursor_ + regionSize;
    }
    char* page = regionCursor_;
    regionCursor_ += pageSize;
    ++pagesTaken_;
    return page;
}

// A lookup table of its own mapping, empty, counted in what the pool holds; nullptr if refused.
template <typename Table>
Table* blockPool::mapTable() {
    void* memory = source_(sizeof(Table));
    if (memory == nullptr) {
        return nullptr;
    }
    bytesHeld_ += sizeof(Table);
    return new (memory) Table{};
}

// Notes the page's class in the span's page map, mapped the first time the span is seen.
// False where the page lies beyond the addresses the directory covers, or no map can be had.
bool blockPool::markPage(const char* page, std::uint8_t sizeClassIndex) {
    const std::uintptr_t value = addressValue(page);
    const std::size_t span = lookup::spanOf(value);
    if (span >= lookup::spans) {
        return false;
    }
    if (directory_ == nullptr) {
        directory_ = mapTable<spanDirectory>();
        if (directory_ == nullptr) {
            return false;
        }
    }
    pageMap*& map = (*directory_)[span];
    if (map == nullptr) {
        map = mapTable<pageMap>();
        if (map == nullptr) {
            return false;
        }
    }
    (*map)[lookup::pageInSpan(value)] = sizeClassIndex;
    return true;
}

void* blockPool::allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > largestBlock) {
        return nullptr;
    }
    const std::size_t index = (bytes + classStep - 1) / classStep;
    sizeClass& wanted = classes_[index];
    if (wanted.freeList != nullptr) {
        freeBlock* block = wanted.freeList;
        wanted.freeList = block->next;
        return block;
    }
    const std::size_t size = index * classStep;
    if (static_cast<std::size_t>(wanted.end - wanted.cursor) < size) {
        char* page = takePage();
        if (page == nullptr || !markPage(page, static_cast<std::uint8_t>(index))) {
            return nullptr;
        }
        wanted.cursor = page;
        wanted.end = page + pageSize;
    }
    void* block = wanted.cursor;
    wanted.cursor += size;
    return block;
}

bool blockPool::release(void* block) {
    const std::uint8_t owner = classOf(block);
    if (owner == 0) {
        return false;
    }
    classes_[owner].freeList = new (block) freeBlock{classes_[owner].freeList};
    return true;
}

}  // namespace allocator
