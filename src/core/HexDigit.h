// The value of a hexadecimal digit, for the readers of written-out numbers
// (bitmap files, escapes in patterns).
#ifndef CORVEX_CORE_HEXDIGIT_H
#define CORVEX_CORE_HEXDIGIT_H

// 0 to 15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for anything else.
inline int HexDigit(int c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

#endif
