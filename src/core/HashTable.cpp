// The chained buckets of the key-to-address map.
#include "core/HashTable.h"

#include <cstddef>

// Maps keys to addresses through an array of singly linked chains, with new entries placed at the
// head. The bucket count is a power of two, so a mask picks the bucket: a sizeHint of 100 gives
// 128 buckets and mask 127. Insert, Find and Remove all go through the same bucket choice.
HashTable::HashTable(std::int16_t sizeHint) {
    std::int32_t count = 32;
    while (count < sizeHint) {
        count *= 2;
    }
    mask = static_cast<std::int16_t>(count - 1);
    buckets = new HashEntry*[static_cast<std::size_t>(count)]();
    lastBucket = buckets + mask;
}

HashTable::~HashTable() {
    for (HashEntry** bucket = buckets; bucket <= lastBucket; ++bucket) {
        HashEntry* entry = *bucket;
        while (entry != nullptr) {
            HashEntry* next = entry->next;
            delete entry;
            entry = next;
        }
    }
    delete[] buckets;
}

HashEntry** HashTable::BucketOf(std::uint32_t key) const {
    // With 32 buckets, keys 0x5 and 0x10005 both land in bucket 5; the full key comparison tells
    // them apart.
    return buckets + ((key & 0xFFFFu) & static_cast<std::uint16_t>(mask));
}

void HashTable::Insert(std::uint32_t key, void* value) {
    HashEntry** bucket = BucketOf(key);
    *bucket = new HashEntry{key, value, *bucket};
}

std::int16_t HashTable::Find(std::uint32_t key, void** value) const {
    for (HashEntry* entry = *BucketOf(key); entry != nullptr; entry = entry->next) {
        if (entry->key == key) {
            if (value != nullptr) {
                *value = entry->value;
            }
            return 1;
        }
    }
    return 0;
}

void HashTable::Remove(std::uint32_t key) {
    // The link addresses the pointer that leads to the entry, so the chain's head needs no special
    // case.
    for (HashEntry** link = BucketOf(key); *link != nullptr; link = &(*link)->next) {
        HashEntry* entry = *link;
        if (entry->key == key) {
            *link = entry->next;
            delete entry;
            return;
        }
    }
}
