// Interning of names into the shared string pool.
#include "core/NameTable.h"

#include <cstring>

#include "core/StringPool.h"

namespace {

constexpr std::int16_t namePoolBlock = 800;
// The largest 16-bit signed value, so the count in Hash stops before it can overflow.
constexpr std::int16_t longestName = 32767;

// The count is 32 bits wide because a sizeHint of 32767 gives 32768, which a signed 16-bit value
// cannot hold; the mask, one less, still fits.
std::int32_t BucketCountFor(std::int16_t sizeHint) {
    std::int32_t count = 32;
    while (count < sizeHint) {
        count *= 2;
    }
    return count;
}

}  // namespace

StringPool& NameTable::SharedPool() {
    // Never destroyed: interned addresses stay valid until the process ends.
    static StringPool* pool = new StringPool(namePoolBlock);
    return *pool;
}

NameTable::NameTable(std::int16_t sizeHint) {
    SharedPool();
    const std::int32_t count = BucketCountFor(sizeHint);
    mask = static_cast<std::int16_t>(count - 1);
    buckets = new NameEntry*[static_cast<std::size_t>(count)]();
    lastBucket = buckets + mask;
}

NameTable::~NameTable() {
    for (NameEntry** bucket = buckets; bucket <= lastBucket; ++bucket) {
        NameEntry* entry = *bucket;
        while (entry != nullptr) {
            NameEntry* next = entry->next;
            delete entry;
            entry = next;
        }
    }
    delete[] buckets;
}

// For "ab" the first character gives 0x61; shifted to 0xC2 and combined with 0x62 it becomes 0xA0.
// The final fold adds nothing to so small a value, and with 32 buckets the name lands in bucket 0.
std::uint16_t NameTable::Hash(const char* text, std::int16_t& length) {
    std::uint16_t h = 0;
    if (length < 0) {
        std::int16_t counted = 0;
        for (; counted < longestName && text[counted] != '\0'; ++counted) {
            const auto c = static_cast<std::uint16_t>(
                static_cast<std::int16_t>(static_cast<signed char>(text[counted])));
            h = static_cast<std::uint16_t>((h << 1) ^ c);
        }
        length = counted;
    } else {
        for (std::int16_t i = 0; i < length; ++i) {
            const auto c = static_cast<std::uint16_t>(
                static_cast<std::int16_t>(static_cast<signed char>(text[i])));
            h = static_cast<std::uint16_t>((h << 1) ^ c);
        }
    }
    // Folds the top six bits into the low ones, because the bucket mask would otherwise ignore
    // them in a small table.
    return static_cast<std::uint16_t>(h ^ (h >> 10));
}

NameEntry* NameTable::Intern(const char* text, std::int16_t length) {
    if (text == nullptr) {
        text = "";
        // The length is replaced too, since a caller's count would make Hash read past the empty
        // text.
        length = 0;
    }
    // This has to come before the search: Hash turns a length of -1 into the real count, which the
    // comparisons and the copy below rely on.
    const std::uint16_t hash = Hash(text, length);
    NameEntry** bucket = buckets + (hash & static_cast<std::uint16_t>(mask));
    for (NameEntry* entry = *bucket; entry != nullptr; entry = entry->next) {
        if (entry->length == length &&
            std::memcmp(entry->text, text, static_cast<std::size_t>(length)) == 0) {
            return entry;
        }
    }
    const auto size = static_cast<std::size_t>(length);
    // The extra byte holds the closing zero, so a two-character name takes three bytes.
    char* copy = SharedPool().Allocate(size + 1);
    std::memcpy(copy, text, size);
    copy[size] = '\0';
    auto* entry = new NameEntry{copy, length, *bucket};
    *bucket = entry;
    return entry;
}

void NameTable::Remove(const char* text) {
    if (text == nullptr) {
        return;
    }
    std::int16_t length = -1;
    const std::uint16_t hash = Hash(text, length);
    // The walk holds the address of the pointer leading to each entry, so the first and later
    // entries unlink alike. Interning the same text afterwards makes a new entry with another copy
    // in the pool.
    for (NameEntry** link = buckets + (hash & static_cast<std::uint16_t>(mask)); *link != nullptr;
         link = &(*link)->next) {
        NameEntry* entry = *link;
        if (entry->length == length &&
            std::memcmp(entry->text, text, static_cast<std::size_t>(length)) == 0) {
            *link = entry->next;
            delete entry;
            return;
        }
    }
}
