// An append-only arena of fixed-size blocks for interned names and property
// texts: text is copied in and handed out by address, and none of it is freed
// before the pool itself.
#ifndef CORVEX_CORE_STRINGPOOL_H
#define CORVEX_CORE_STRINGPOOL_H

#include <cstddef>
#include <cstdint>

class StringPool {
  public:
    // Allocates the first block of blockSize bytes (at least 1).
    explicit StringPool(std::int16_t blockSize);
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;
    // Frees the current block and every block on the previous chain.
    ~StringPool();

    // Copies n bytes into the pool and returns the address of the copy; the
    // caller writes any terminator itself into a byte it appended. When the
    // bytes do not fit in what is left of the current block, a fresh block is
    // started; an append larger than a whole block gets a block of its own
    // size, and the current block stays current. bytes may be null only when
    // n is 0.
    char* Append(const char* bytes, std::size_t n);
    // The same block rules as Append, for n bytes that the caller fills.
    char* Allocate(std::size_t n);

    std::int16_t BlockSize() const { return blockSize; }
    std::int16_t Used() const { return used; }  // bytes handed out of the current block

  private:
    // A record that takes over a filled (or oversized) block.
    StringPool(char* block, std::int16_t blockSize, std::int16_t used, StringPool* previous);

    char* block;
    std::int16_t blockSize;  // of every regular block; 0 for a block of its own size
    std::int16_t used;
    StringPool* previous;  // the record holding the block filled before, or null
};

#endif
