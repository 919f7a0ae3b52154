// LineEnds: which line ends of a window's text were CR-LF in its file, so
// that the text shows and edits with single newlines and is written back
// with each line's own end.
#ifndef CORVEX_EXAMPLES_EDLITE_LINEENDS_H
#define CORVEX_EXAMPLES_EDLITE_LINEENDS_H

#include <cstddef>
#include <vector>

// Line ends are numbered from 0: end n is the newline that ends line n. The
// record holds one flag per newline of the text; it follows the text's
// changes through Inserted and Deleted.
class LineEnds {
  public:
    // The record of a text without CR-LF ends: newlines of them.
    explicit LineEnds(std::size_t newlines = 0);

    // Turns a file's bytes into the window's text in place: each CR-LF pair
    // becomes one newline, flagged CR-LF; every other byte stays, a CR
    // without an LF after it included. Returns the text's new length.
    std::size_t Fold(char* bytes, std::size_t length);

    // count newlines were put in as ends first..first+count-1; they take the
    // end of the line they split (CR-LF in a CR-LF line, so typed newlines
    // follow the file's style), or, at the text's last line, the end before
    // it; LF when the text has no end at all. first is clamped to Count().
    void Inserted(std::size_t first, std::size_t count);
    // Ends first..first+count-1 were deleted; runs past Count() are cut.
    void Deleted(std::size_t first, std::size_t count);

    std::size_t Count() const { return mixed ? crlf.size() : alike; }
    // False for an end past Count().
    bool IsCrLf(std::size_t end) const {
        return end < Count() && (mixed ? static_cast<bool>(crlf[end]) : allCrLf);
    }
    // Ignored for an end past Count().
    void Set(std::size_t end, bool isCrLf);
    // The flags of ends first..first+count-1 (cut at Count()).
    std::vector<bool> Flags(std::size_t first, std::size_t count) const;
    // Sets ends first.. from flags (cut at Count()).
    void SetFlags(std::size_t first, const std::vector<bool>& flags);

  private:
    // Ends that are all alike (the usual file) are only counted, so that a
    // line end typed into a long text costs nothing here; a flag per end is
    // kept once they differ.
    void Uniform();  // back to counting when the flags are all alike

    std::vector<bool> crlf;  // while mixed: one per newline of the text, true for CR-LF
    std::size_t alike = 0;   // while not: the number of newlines
    bool allCrLf = false;    // and whether they all are CR-LF
    bool mixed = false;
};

#endif
