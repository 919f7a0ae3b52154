// The block chain of the string pool.
#include "core/StringPool.h"

#include <cstring>

StringPool::StringPool(std::int16_t size)
    : block(nullptr), blockSize(size < 1 ? std::int16_t{1} : size), used(0), previous(nullptr) {
    block = new char[static_cast<std::size_t>(blockSize)];
}

StringPool::StringPool(char* b, std::int16_t size, std::int16_t u, StringPool* p)
    : block(b), blockSize(size), used(u), previous(p) {}

StringPool::~StringPool() {
    delete[] block;
    // Unlink the chain before deleting each record so that a long chain is
    // freed in a loop, not by a recursion as deep as the chain.
    StringPool* record = previous;
    while (record != nullptr) {
        StringPool* next = record->previous;
        record->previous = nullptr;
        delete record;
        record = next;
    }
}

char* StringPool::Append(const char* bytes, std::size_t n) {
    char* copy = Allocate(n);
    if (n > 0) {
        std::memcpy(copy, bytes, n);
    }
    return copy;
}

char* StringPool::Allocate(std::size_t n) {
    const auto size = static_cast<std::size_t>(blockSize);
    if (n > size) {
        char* own = new char[n];
        previous = new StringPool(own, 0, 0, previous);
        return own;
    }
    if (static_cast<std::size_t>(used) + n > size) {
        previous = new StringPool(block, blockSize, used, previous);
        block = new char[size];
        used = 0;
    }
    char* copy = block + used;
    used = static_cast<std::int16_t>(used + static_cast<std::int16_t>(n));
    return copy;
}
