// BuiltInColors: the colour table compiled into the toolkit, for a run that
// finds no "colors.ali" at all (the data folder missing, say), so that colour
// names still mean what the shipped catalog says.
#ifndef CORVEX_GRAPHICS_BUILTINCOLORS_H
#define CORVEX_GRAPHICS_BUILTINCOLORS_H

// The shipped "colors.ali" as it was at build time: lines of a name, spaces
// and decimal red, green and blue, each ended by a newline; zero-terminated.
extern const char builtInColors[];

#endif
