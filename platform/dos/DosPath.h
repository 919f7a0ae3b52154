// Translation between DOS paths (drive, '\' or '/', '.', '..') and host
// paths through the drive map, and the current directory in both forms.
// Other platform parts that take DOS paths (fonts, bitmaps) use these.
#ifndef CORVEX_PLATFORM_DOS_DOSPATH_H
#define CORVEX_PLATFORM_DOS_DOSPATH_H

#include <string>

// The host path of a DOS path: relative paths start from the current
// directory of their drive (a drive other than the current one stands at its
// root), empty components and "." are dropped, ".." above a drive's root stays
// at the root, and a trailing separator is kept as a trailing '/'. Fails
// (false, host untouched) for null or empty input, paths of _MAX_PATH
// characters or more, unmapped drive letters and ':' outside the drive, and
// host paths of PATH_MAX characters or more. atDriveRoot, when given, tells
// whether the path names its drive's root; tooLong, when given, whether a
// failure was for the length alone.
bool DosPathToHost(const char* dosPath, std::string* hostPath, bool* atDriveRoot = nullptr,
                   bool* tooLong = nullptr);

// The DOS path of a host path (relative ones start at the host's current
// directory) through the longest drive root that holds it: "/home/u" is
// "C:\home\u" with the default map. Fails for paths outside every drive,
// names holding '\' or ':', and results of _MAX_PATH characters or more.
bool HostPathToDos(const char* hostPath, std::string* dosPath);

// The absolute host path with "." and ".." resolved lexically and repeated
// '/' folded; a relative path is taken from the host's current directory.
std::string NormalHostPath(const std::string& hostPath);

// The current directory in DOS form: the host's, or the root of the first
// drive when the host's lies outside every drive (relative paths then start
// there too).
std::string DosCurrentDirectory();

// The host's current directory, or empty when it cannot be read.
std::string HostCurrentDirectory();

#endif
