// DirectoryContents: the names in one directory, read through the platform's
// directory search and kept in ascending byte order ("." and ".." first),
// each an owned copy with whether it is a directory.
#ifndef FPICK_DIRECTORYCONTENTS_H
#define FPICK_DIRECTORYCONTENTS_H

#include <cstdint>
#include <string>
#include <vector>

// What a directory's listing leaves out: hidden entries (host names starting
// with '.') unless showHidden, and files matching none of the filter's DOS
// wildcard patterns ("*.TXT;*.MD", letters in either case; empty: every
// file). Directories are always listed.
struct ListingOptions {
    bool showHidden = false;
    std::string filter;

    // Whether a file of that name passes the filter.
    bool FileShown(const char* name) const;
};

class DirectoryContents {
  public:
    static constexpr std::int64_t initialCapacity = 256;  // slots of a new array

    // Capacity 256, no names, then Load of path.
    explicit DirectoryContents(const char* path, const ListingOptions& options = ListingOptions());
    DirectoryContents(const DirectoryContents&) = delete;
    DirectoryContents& operator=(const DirectoryContents&) = delete;
    virtual ~DirectoryContents();

    // ReadDirectory of the nearest directory of the interpreted path.
    bool Load(const char* path);
    // False, changing nothing, when path names no directory. Otherwise the
    // names held are replaced by the directory's files and subdirectories
    // that the options let through ("." and ".." included where the search
    // gives them), and true. A directory that cannot be read (or that went
    // away meanwhile) holds "." and ".." only, so there is a way out, and
    // Error tells why.
    bool ReadDirectory(const char* path);
    // 0 when the last ReadDirectory read its directory; else the platform's
    // code: 3 the directory is gone, 5 it may not be read.
    unsigned Error() const { return error; }

    // The index of the first name that name sorts before, or count: "." and
    // ".." before all others, the rest in byte order; equal names go after
    // those already held. A null name sorts last.
    virtual std::int64_t IndexFor(const char* name) const;
    // A copy of name (null: an empty name) at position, the end when position
    // is negative or beyond it; directory tells whether it names one. Always
    // true.
    bool InsertName(const char* name, std::int64_t position, bool directory = false);
    // Frees and takes out the name at index; other indexes change nothing.
    void RemoveAt(std::int64_t index);
    void Clear();
    // The index of the first name equal to name, or -1.
    std::int64_t FindName(const char* name) const;
    // The name, or null outside 0 .. count - 1.
    const char* NameAt(std::int64_t index) const;
    // Whether the name at index is a directory's (false outside the list).
    bool IsDirectoryAt(std::int64_t index) const;
    std::int64_t Count() const { return count; }
    std::int64_t Capacity() const { return capacity; }
    const ListingOptions& Options() const { return options; }

  private:
    // Makes sure slot m exists, as the growth rule says: when m is not below
    // the capacity, the capacity becomes 2 x (m + 1).
    void MakeRoom(std::int64_t m);

    char** names;                   // owned array of owned copies, ascending
    std::vector<bool> directories;  // in step with names
    std::int64_t count;             // names held
    std::int64_t capacity;          // slots in names
    unsigned error = 0;             // of the last read
    ListingOptions options;
};

#endif
