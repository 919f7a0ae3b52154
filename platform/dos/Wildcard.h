// DOS wildcard matching for the directory search: '?' is one character, '*'
// any run, letters match in either case, and a pattern ending in ".*" also
// matches the names that have no extension, so "*.*" matches every name.
#ifndef CORVEX_PLATFORM_DOS_WILDCARD_H
#define CORVEX_PLATFORM_DOS_WILDCARD_H

// Whether name matches pattern; null matches nothing.
bool MatchesDosPattern(const char* pattern, const char* name);

#endif
