// The drive letters of the DOS world and the host directories they stand
// for, read from CORVEX_DRIVES ("C=/" when unset), re-read whenever that
// variable changes so tests can set it.
#ifndef CORVEX_PLATFORM_DOS_DRIVEMAP_H
#define CORVEX_PLATFORM_DOS_DRIVEMAP_H

#include <string>
#include <vector>

class DriveMap {
  public:
    struct Drive {
        char letter;       // 'A' to 'Z'
        std::string root;  // absolute host directory, no trailing '/' except for "/" itself
    };

    // The map for the current value of CORVEX_DRIVES.
    static const DriveMap& Current();

    // Parses "C=/;D=/home/u". Entries without a letter, an '=' or an absolute
    // directory are skipped; a letter given twice keeps its first directory;
    // an empty result becomes the default "C=/". Each of these, and a
    // directory that does not exist (the drive stays), is a problem.
    explicit DriveMap(const std::string& setting);

    const std::vector<Drive>& Drives() const { return drives; }
    // What was wrong with the setting, one line each ("'C=' is not ..."),
    // which Current says on standard error when it reads a new setting.
    const std::vector<std::string>& Problems() const { return problems; }

    // The drive of a letter in either case, or null when it is not mapped.
    const Drive* Find(char letter) const;

    // The drive whose root is the longest one holding the absolute,
    // normalised host path, or null; rest gets the part after the root
    // without a leading '/'.
    const Drive* Holding(const std::string& hostPath, std::string* rest) const;

  private:
    std::vector<Drive> drives;  // in the order given
    std::vector<std::string> problems;
};

#endif
