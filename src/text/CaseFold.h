// Case folding beyond ASCII: the small letter of a capital, shared by the
// matcher's searches without regard to case and the string browser's
// type-ahead.
#ifndef CORVEX_TEXT_CASEFOLD_H
#define CORVEX_TEXT_CASEFOLD_H

// The small letter a capital stands for, for the letters beyond ASCII that fold: Latin-1,
// Latin Extended-A, the paired letters of Latin Extended-B, Greek, Cyrillic with its
// supplement, Armenian and Latin Extended Additional; any other character is itself. None folds
// into ASCII (so the long s, the Kelvin and Angstrom signs and the dotted capital I stay apart),
// and only one character stands for one (so ß and ẞ match each other, not "ss").
char32_t FoldCase(char32_t c);

#endif
