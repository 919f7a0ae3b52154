// The clipboard calls for text: one global block in, one out, newlines
// turned on the way.
#include "shell/Clipboard.h"

#include <algorithm>
#include <cstring>

#include "shell/DisplayConnection.h"
#include "winkernel.h"
#include "winuser.h"

namespace {

// The encoding only selects the format label; neither Put nor Take converts the bytes.
UINT FormatOf(Clipboard::Encoding encoding) {
    return encoding == Clipboard::Encoding::Utf8 ? CF_UTF8TEXT : CF_TEXT;
}

// The hidden window owns what the program puts there: it lasts the run.
BOOL Open(Clipboard::Which which) {
    const DisplayConnection* connection = DisplayConnection::Current();
    const HWND owner = connection != nullptr ? connection->TickWindow() : HWND();
    // This call alone decides which of the two is used: the later calls that empty, set, get and
    // close do not name it.
    return which == Clipboard::Which::Primary ? CorvexOpenPrimary(owner) : OpenClipboard(owner);
}

}  // namespace

// The block is built in full before the clipboard is opened, so a failed allocation leaves the old
// contents in place.
bool Clipboard::Put(Which which, const char* text, std::size_t count, Encoding encoding) {
    if (text == nullptr) {
        count = 0;  // an empty text
    }
    const void* nul = count > 0 ? std::memchr(text, '\0', count) : nullptr;
    if (nul != nullptr) {
        // Text ends at its first NUL, where Take would stop as well: five bytes "ab", NUL, "cd"
        // count as 2.
        count = static_cast<std::size_t>(static_cast<const char*>(nul) - text);
    }
    const auto newlines = static_cast<std::size_t>(std::count(text, text + count, '\n'));
    // Each newline grows by a CR and the end needs a NUL, so "a", newline, "b" takes 5 bytes. The
    // copy loop relies on this being exact.
    const std::size_t size = count + newlines + 1;
    if (size > 0xFFFFFFFFu) {
        return false;  // beyond what a block's DWORD size names
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(size));
    if (!block) {
        return false;
    }
    char* out = static_cast<char*>(GlobalLock(block));
    for (std::size_t from = 0; from < count;) {
        const void* lf = std::memchr(text + from, '\n', count - from);
        const std::size_t end =
            lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) : count;
        std::memcpy(out, text + from, end - from);
        out += end - from;
        if (lf != nullptr) {
            *out++ = '\r';
            *out++ = '\n';
        }
        // Without a further newline end equals count, so this passes count and ends the loop.
        from = end + 1;
    }
    *out = '\0';
    GlobalUnlock(block);
    if (!Open(which)) {
        // The block still belongs to this function until SetClipboardData succeeds.
        GlobalFree(block);
        return false;
    }
    // Emptying needs the clipboard open and must precede the set; if the set then fails, the old
    // contents are already gone.
    EmptyClipboard();
    const bool set = static_cast<bool>(SetClipboardData(FormatOf(encoding), block));
    CloseClipboard();
    // On success the system owns the block, and freeing it here would destroy the clipboard's
    // data.
    if (!set) {
        GlobalFree(block);
    }
    return set;
}

// The result tells whether the format was there, so an empty text still gives true; on failure the
// string is left empty.
bool Clipboard::Take(Which which, Encoding encoding, std::string* text) {
    text->clear();
    if (!Open(which)) {
        return false;
    }
    const HGLOBAL block = GetClipboardData(FormatOf(encoding));
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    const bool found = static_cast<bool>(block);
    if (bytes != nullptr) {
        // The block may be larger than the text, or hold no NUL, so the search is bounded by its
        // size.
        const std::size_t size = GlobalSize(block);
        const void* nul = std::memchr(bytes, '\0', size);
        const std::size_t n =
            nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size;
        text->reserve(n);
        for (std::size_t from = 0; from < n;) {
            const void* cr = std::memchr(bytes + from, '\r', n - from);
            const std::size_t at =
                cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes) : n;
            // "a", CR, LF, "b", CR, "c" becomes "a", newline, "b", CR, "c". A CR that stood before
            // a newline in Put's text also survives the round trip.
            text->append(bytes + from, at - from);
            if (cr == nullptr) {
                break;
            }
            // CR-LF is a newline; a CR alone stays.
            const bool pair = at + 1 < n && bytes[at + 1] == '\n';
            *text += pair ? '\n' : '\r';
            from = at + (pair ? 2 : 1);
        }
        // The block stays the clipboard's: it is unlocked but not freed, and the bytes must be
        // copied before the close.
        GlobalUnlock(block);
    }
    CloseClipboard();
    return found;
}
