// TextChangeListener: what the text editor tells of every change it makes
// to its buffer, from the one place each kind of change is made, so that a
// program can keep records beside the text (an undo log, line ends).
#ifndef CORVEX_EXAMPLES_EDLITE_TEXTCHANGELISTENER_H
#define CORVEX_EXAMPLES_EDLITE_TEXTCHANGELISTENER_H

#include <cstddef>

class TextChangeListener {
  public:
    virtual ~TextChangeListener() = default;
    // count characters were put in at position; they are in the buffer.
    virtual void Inserted(std::size_t position, std::size_t count) = 0;
    // count characters at position are about to go; they are still there.
    virtual void Deleting(std::size_t position, std::size_t count) = 0;
};

#endif
