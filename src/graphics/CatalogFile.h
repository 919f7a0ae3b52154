// CatalogFile: one open font or colour catalog, found by its plain name in the
// current directory and then along PATH, and read in pieces of bounded length.
#ifndef CORVEX_GRAPHICS_CATALOGFILE_H
#define CORVEX_GRAPHICS_CATALOGFILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The catalogs are plain text that the user or the installer writes, so
// nothing in them is trusted: every piece fits its buffer, a NUL byte ends
// the text of its piece, and the last line counts without a final newline.
// The file is opened anew for every lookup; nothing is cached.
class CatalogFile {
  public:
    // Opens the first file called name (a plain file name) in the current
    // directory or in one of the ';'-separated directories of PATH, in that
    // order. Directories of that name are passed over; a null or empty name,
    // or a name found nowhere, leaves the catalog closed.
    explicit CatalogFile(const char* name);
    CatalogFile(const CatalogFile&) = delete;
    CatalogFile& operator=(const CatalogFile&) = delete;
    ~CatalogFile();

    bool IsOpen() const { return file != nullptr; }

    // Reads the next piece into buffer: the characters up to and including a
    // newline, but never more than size - 1 of them, so the rest of a longer
    // line comes as the next piece. The newline itself is dropped and the
    // piece is zero-terminated. False at the end of the file, when the
    // catalog is closed or when size is below 2.
    bool ReadPiece(char* buffer, int size);

    // The decimal number at the start of text, read as the C library's atoi
    // would (leading white space, an optional sign, then digits; 0 when there
    // are none), but looking at no more than length characters and
    // saturating instead of overflowing.
    static std::int32_t DecimalValue(const char* text, std::size_t length);

    // Whether the length characters at text spell word, ignoring the case of
    // ASCII letters.
    static bool IsKeyword(const char* text, std::size_t length, const char* word);

  private:
    std::FILE* file = nullptr;
};

#endif
