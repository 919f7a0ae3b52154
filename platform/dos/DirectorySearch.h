// A directory search in progress: the matching entries of one directory,
// read and sorted when the search starts, handed out one by one. find_t's
// reserved field points to one; the class checks that it is live before use,
// so an uninitialised or finished find_t fails cleanly.
#ifndef CORVEX_PLATFORM_DOS_DIRECTORYSEARCH_H
#define CORVEX_PLATFORM_DOS_DIRECTORYSEARCH_H

#include <string>
#include <vector>

#include "dos.h"

class DirectorySearch {
  public:
    // Reads the entries of the host directory matching the DOS pattern and
    // allowed by the attributes. Returns 0, or 3 when the directory cannot be
    // read.
    unsigned Read(const std::string& hostDirectory, const char* pattern, unsigned attributes,
                  bool driveRoot);

    bool Empty() const { return next >= entries.size(); }

    // Copies the next entry into the record and moves on; false at the end.
    bool Next(find_t* entry);

    // The live search a find_t refers to, or null.
    static DirectorySearch* Of(const find_t* entry);
    // Starts tracking a search for the record, ending any it had.
    static void Attach(find_t* entry, DirectorySearch* search);
    // Ends the record's search, if it has a live one.
    static void Detach(find_t* entry);

  private:
    struct Found {
        std::string name;
        unsigned char attrib;
        unsigned short time;
        unsigned short date;
        unsigned long size;
    };

    std::vector<Found> entries;  // sorted: "." and ".." first, then byte order
    std::size_t next = 0;
    const find_t* owner = nullptr;  // the record this search was started for
};

#endif
