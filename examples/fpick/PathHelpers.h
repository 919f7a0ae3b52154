// The path helpers of the file chooser: turning what a user typed into a
// usable DOS path (restart at a double backslash, "~", "." and "..") and
// cutting a path back to its nearest existing directory.
#ifndef FPICK_PATHHELPERS_H
#define FPICK_PATHHELPERS_H

#include <cstddef>

// The most characters a helper takes or gives; each works in a static buffer
// of this many characters and a zero.
constexpr std::size_t pathCharactersMost = 128;

// Each helper returns a pointer to its own static buffer, which the next call
// of the same helper overwrites (a caller that keeps a result copies it). A
// path longer than pathCharactersMost, or one whose result would be, is
// refused: the answer is null, and a null path gives null too. Paths use the
// DOS form: '\\' between components, "X:" for a drive.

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
// or a refused path).
bool IsDirectoryPath(const char* path);

#endif
