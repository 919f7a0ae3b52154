// DirectoryList: the string browser of the file chooser, showing the names in
// one directory in byte order, each subdirectory's name with a backslash
// after it.
#ifndef FPICK_DIRECTORYLIST_H
#define FPICK_DIRECTORYLIST_H

#include <cstdint>

#include "text/StringBrowser.h"

class ChoiceState;
class DirectoryContents;

class DirectoryList : public StringBrowser {
  public:
    // Every argument but path goes to the string browser. The list shows the
    // nearest existing directory of path; when there is none (or path is
    // refused as too long) it is empty and the directory is path as far as
    // it could be taken.
    DirectoryList(ChoiceState* choice, const char* path, std::int16_t rowCount,
                  std::int16_t columnCount, std::int16_t unique, std::int16_t highlightStyle,
                  const char* done);
    DirectoryList(const char* instanceName, ChoiceState* choice, const char* path,
                  std::int16_t rowCount, std::int16_t columnCount, std::int16_t unique,
                  std::int16_t highlightStyle, const char* done);
    ~DirectoryList() override;

    // Slot 8: fills the browser again from the contents.
    void Refresh() override;

    // Moves the list to the nearest existing directory of path: true when it
    // is shown (at once when it is the one shown already, without reading it
    // again), false with list and directory unchanged when path names none.
    bool SetDirectory(const char* path);
    // The normalized path of entry index in the directory shown, or null when
    // there is no such entry or the path would be too long. The result lives
    // in NormalizePath's buffer.
    const char* PathOf(std::int16_t index) const;
    // Whether path, normalized, names an existing directory.
    bool IsDirectory(const char* path) const;
    const char* NormalizePath(const char* path) const;
    const char* NearestDirectory(const char* path) const;

    // The normalized path of the directory shown; never null.
    const char* CurrentDirectory() const { return currentDirectory; }
    const DirectoryContents& Contents() const { return *contents; }

  private:
    void Construct(const char* path);

    DirectoryContents* contents;  // owned
    char* currentDirectory;       // owned copy
};

#endif
