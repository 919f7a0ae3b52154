// DirectoryList: the string browser of the file chooser, showing the names in
// one directory in byte order, each subdirectory's name with a backslash
// after it.
#ifndef FPICK_DIRECTORYLIST_H
#define FPICK_DIRECTORYLIST_H

#include <cstdint>
#include <functional>
#include <string>

#include "DirectoryContents.h"
#include "text/StringBrowser.h"

class ChoiceState;

class DirectoryList : public StringBrowser {
  public:
    // Every argument but path and options goes to the string browser. The
    // list shows the nearest existing directory of path, with what options
    // let through; when there is none it is empty and the directory is path
    // as far as it could be cut back.
    DirectoryList(ChoiceState* choice, const char* path, std::int16_t rowCount,
                  std::int16_t columnCount, std::int16_t unique, std::int16_t highlightStyle,
                  const char* done, const ListingOptions& options = ListingOptions());
    DirectoryList(const char* instanceName, ChoiceState* choice, const char* path,
                  std::int16_t rowCount, std::int16_t columnCount, std::int16_t unique,
                  std::int16_t highlightStyle, const char* done,
                  const ListingOptions& options = ListingOptions());
    ~DirectoryList() override;

    // Slot 8: fills the browser again from the contents, without asking the
    // platform anything more.
    void Refresh() override;
    // Slot 23: the browser's press; then, when it left one file chosen, the
    // picked hook hears of it.
    std::int16_t LeftPress(Event& event) override;

    // Moves the list to the nearest existing directory of path: true when it
    // is shown (at once when it is the one shown already, without reading it
    // again), false with list and directory unchanged when path names none.
    bool SetDirectory(const char* path);
    // The normalized path of entry index in the directory shown (its host
    // name, whatever the list shows), or null when there is no such entry.
    // The result lives in NormalizePath's buffer.
    const char* PathOf(std::int64_t index) const;
    // Whether entry index is a directory.
    bool IsDirectoryEntry(std::int64_t index) const;
    // Whether path, normalized, names an existing directory.
    bool IsDirectory(const char* path) const;
    const char* NormalizePath(const char* path) const;
    const char* NearestDirectory(const char* path) const;
    // What a typed path names: a relative one is taken from the directory
    // shown, any other as it is.
    std::string Resolve(const char* typed) const;

    // The normalized path of the directory shown; never null.
    const char* CurrentDirectory() const { return currentDirectory; }
    const DirectoryContents& Contents() const { return *contents; }
    // Why the directory shown lists less than it holds: 0, or 3 when it went
    // away, 5 when it may not be read (the platform's codes).
    unsigned ReadError() const { return contents->Error(); }

    // Called with the path of a file a single click chose.
    std::function<void(const char* path)> picked;

  private:
    void Construct(const char* path);

    DirectoryContents* contents;  // owned
    char* currentDirectory;       // owned copy
};

#endif
