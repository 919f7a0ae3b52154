// A map from a 32-bit key (a window handle, an interned name's address) to an
// object's address, with a bucket array that is sized once and never grows.
#ifndef CORVEX_CORE_HASHTABLE_H
#define CORVEX_CORE_HASHTABLE_H

#include <cstdint>

struct HashEntry {
    std::uint32_t key;  // compared whole; only its low 16 bits are hashed
    void* value;        // the mapped object's address
    HashEntry* next;    // next entry of the same bucket, or null
};

class HashTable {
  public:
    // The bucket count is 32, doubled while it is below sizeHint (at most
    // 32768); it never changes afterwards.
    explicit HashTable(std::int16_t sizeHint);
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;
    // Frees the buckets and the entries (not the objects they map to).
    ~HashTable();

    // Adds an entry in front of the key's chain, without looking for an
    // existing one: a later Find sees the newest value, and a Remove brings
    // back the one before.
    void Insert(std::uint32_t key, void* value);
    // The newest value of key: stores it into *value and returns 1, or returns
    // 0 and leaves *value alone. value may be null to only ask.
    std::int16_t Find(std::uint32_t key, void** value) const;
    // Unlinks and frees the newest entry of key; nothing happens if there is
    // none.
    void Remove(std::uint32_t key);

    std::int32_t BucketCount() const { return std::int32_t{mask} + 1; }

  private:
    HashEntry** BucketOf(std::uint32_t key) const;

    std::int16_t mask;  // bucket count - 1
    HashEntry** buckets;
    HashEntry** lastBucket;  // the last element of the bucket array
};

#endif
