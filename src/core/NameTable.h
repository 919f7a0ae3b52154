// String interning: one entry per distinct text, so that two names are equal
// exactly when their entries have the same address. The texts live in one
// string pool shared by every name table of the process.
#ifndef CORVEX_CORE_NAMETABLE_H
#define CORVEX_CORE_NAMETABLE_H

#include <cstdint>

class StringPool;

// One interned text. Its address stands for the text; keep it and compare it.
struct NameEntry {
    const char* text;     // in the shared pool, followed by a zero byte
    std::int16_t length;  // characters, without the zero
    NameEntry* next;      // next entry of the same bucket, or null
};

class NameTable {
  public:
    // The bucket count is 32, doubled while it is below sizeHint (at most
    // 32768); it never changes afterwards.
    explicit NameTable(std::int16_t sizeHint);
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;
    // Frees the buckets and the entry records; the texts stay in the pool.
    ~NameTable();

    // The entry for the first length characters of text, created when absent.
    // A length of -1 means text is zero-terminated. A counted text longer than
    // 32767 characters is interned as its first 32767. A null text is taken as
    // the empty text.
    NameEntry* Intern(const char* text, std::int16_t length = -1);
    // Unlinks and frees the first entry equal to the zero-terminated text;
    // nothing happens if there is none or text is null. Its text stays in the
    // pool, and its address must not be used any more.
    void Remove(const char* text);

    std::int32_t BucketCount() const { return std::int32_t{mask} + 1; }

    // The name hash: each character sign-extended to 16 bits, all arithmetic
    // on unsigned 16 bits. Also counts a zero-terminated text when length is
    // -1, and hands the count back through length.
    static std::uint16_t Hash(const char* text, std::int16_t& length);

    // The pool that holds the text of every name table; it is created with the
    // first table and lives for the rest of the run.
    static StringPool& SharedPool();

  private:
    std::int16_t mask;  // bucket count - 1
    NameEntry** buckets;
    NameEntry** lastBucket;  // the last element of the bucket array
};

#endif
