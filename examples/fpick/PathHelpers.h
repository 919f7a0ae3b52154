// The path helpers of the file chooser: turning what a user typed into a
// usable DOS path (restart at a double backslash, "~", "." and "..") and
// cutting a path back to its nearest existing directory.
#ifndef FPICK_PATHHELPERS_H
#define FPICK_PATHHELPERS_H

#include <string>

// Each helper returns a pointer to its own buffer, which grows to any length
// and which the next call of the same helper overwrites (a caller that keeps
// a result copies it). A null path gives null. Paths use the DOS form: '\\'
// between components, "X:" for a drive; '/' separates components too, as the
// platform takes it, and a normalized path comes back with '\\' only.

// ".\\" for an empty path; otherwise the path after the restart rule (a
// double backslash drops everything before its second backslash) and the "~"
// rule (a "~" component, with everything before it, becomes the current
// directory; the name after a "~" is ignored).
const char* InterpretPath(const char* path);

// The restart rule, the "~" rule, "." components dropped and ".."
// components collapsed ("C:\\.." and "\\.." stay at the root). An empty
// result is ".\\". A path that starts with "\\", "X:\\" or a "." or ".."
// component and names an existing directory ends in "\\"; a plain relative
// name, or a drive-relative one ("C:WORK"), comes back as it was collapsed.
const char* NormalizePath(const char* path);

// The path cut back, a component at a time, until it (interpreted) names an
// existing directory; a root's backslash and a drive's colon are kept, so
// "C:\\NOSUCH" becomes "C:\\". A path with nothing left to cut comes back
// as it is, naming no directory; the empty path is ".\\" and always exists.
const char* NearestDirectory(const char* path);

// Whether the platform reports path as an existing directory (false for null
// or a path the host refuses).
bool IsDirectoryPath(const char* path);

// Whether path (after the restart rule) starts neither at a root nor at a
// drive, so that it names something below a directory it is joined to.
// False for null.
bool IsRelativePath(const char* path);

// directory and name with one '\\' between them, or none after a drive alone
// ("C:" joined with NAME is "C:NAME", the drive's current directory) or after
// a separator already there. Null parts count as empty.
std::string JoinPath(const char* directory, const char* name);

#endif
