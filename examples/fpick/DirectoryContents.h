// DirectoryContents: the names in one directory, read through the platform's
// directory search and kept in ascending byte order, each an owned copy.
#ifndef FPICK_DIRECTORYCONTENTS_H
#define FPICK_DIRECTORYCONTENTS_H

#include <cstdint>

class DirectoryContents {
  public:
    static constexpr std::int16_t initialCapacity = 256;  // slots of a new array
    static constexpr std::int16_t countMost = 32767;      // names a 16-bit count holds

    // Capacity 256, no names, then Load of path.
    explicit DirectoryContents(const char* path);
    DirectoryContents(const DirectoryContents&) = delete;
    DirectoryContents& operator=(const DirectoryContents&) = delete;
    virtual ~DirectoryContents();

    // ReadDirectory of the nearest directory of the interpreted path.
    bool Load(const char* path);
    // False, changing nothing, when path names no directory. Otherwise the
    // names held are replaced by the directory's normal files and
    // subdirectories ("." and ".." included where the search gives them);
    // a directory that cannot be read holds no names. True then.
    bool ReadDirectory(const char* path);

    // The index of the first name that name sorts before (byte order), or
    // count: equal names go after those already held. A null name sorts last.
    virtual std::int16_t IndexFor(const char* name) const;
    // A copy of name (null: an empty name) at position, the end when position
    // is negative or beyond it. False, nothing stored, when countMost names
    // are held already.
    bool InsertName(const char* name, std::int16_t position);
    // Frees and takes out the name at index; other indexes change nothing.
    void RemoveAt(std::int16_t index);
    void Clear();
    // The index of the first name equal to name, or -1.
    std::int16_t FindName(const char* name) const;
    // The name, or null outside 0 .. count - 1.
    const char* NameAt(std::int16_t index) const;
    std::int16_t Count() const { return count; }
    std::int16_t Capacity() const { return capacity; }

  private:
    // Makes sure slot m exists, as the growth rule says: when m is not below
    // the capacity, the capacity becomes 2 x (m + 1), held at countMost.
    bool MakeRoom(std::int16_t m);

    char** names;           // owned array of owned copies, ascending
    std::int16_t count;     // names held
    std::int16_t capacity;  // slots in names
};

#endif
