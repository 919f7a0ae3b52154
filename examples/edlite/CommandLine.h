// CommandLine: the command buffers every editor window shares, holding the
// command text being executed and the two words read from it, where a word
// the text lacks keeps the value of the command before.
#ifndef CORVEX_EXAMPLES_EDLITE_COMMANDLINE_H
#define CORVEX_EXAMPLES_EDLITE_COMMANDLINE_H

#include <cstdint>
#include <string>

// Words are separated by blanks (spaces, tabs, line ends); texts are kept
// whole, however long, so a long path is never cut into another one.
class CommandLine {
  public:
    // The one set of buffers of the program, empty at the start.
    static CommandLine& Shared();

    // Copies text (null is the empty text) and reads up to two words from
    // it into the command word and the argument. A word that is missing
    // keeps its value, so an empty text repeats the previous command with
    // its argument, and a text of one word keeps the previous argument.
    void Read(const char* text);
    // The encoding of the texts read from now on: UTF-8, or code page 1252
    // (the default). The words kept from before are recoded to it, so that
    // a command repeated in a window of the other encoding searches for the
    // same characters; a word with a character code page 1252 lacks stays as
    // its bytes.
    void SetUtf8(bool on);

    const std::string& Text() const { return text; }
    const std::string& Command() const { return command; }
    const std::string& Argument() const { return argument; }
    // Everything after the command word, blanks at either end dropped, for
    // a name that may hold blanks: empty when the text has no second word;
    // kept, like the words, when the text is empty.
    const std::string& Rest() const { return rest; }
    // The argument read as a decimal integer with an optional sign, held at
    // plus or minus 2^62 when larger; 0 when it does not start with a number.
    std::int64_t Number() const;

  private:
    std::string text;      // the command text as given
    std::string command;   // its first word
    std::string argument;  // its second word
    std::string rest;      // all after the first word
    bool utf8 = false;     // the encoding of the four
};

#endif
