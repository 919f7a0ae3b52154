// The clipboard in-process: one opener at a time, the owner told when its
// data goes, the text formats made from one another and from the host's
// text, what the host is offered, and the global memory the data lives in.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "user/Display.h"
#include "user/User.h"
#include "windows.h"

namespace {

using platform::Selection;

// A host that records what it is offered and holds a text of its own.
class FakeHost : public platform::Display {
  public:
    void WaitForInput(bool) override {}
    const char* Name() const override { return "fake"; }
    void OfferSelection(Selection which, const std::string& text) override {
        // Offers pile up in call order until a test clears them, so a test can count them as well
        // as read their texts.
        offered.push_back({which, text});
    }
    bool HostHoldsSelection(Selection which) override { return held[Index(which)]; }
    bool ReadSelection(Selection which, std::string* text) override {
        // The count rises even when the host holds nothing, so a test sees each attempt to read
        // and not just the successful ones.
        ++reads;
        *text = texts[Index(which)];
        return held[Index(which)];
    }
    // The same index serves held and texts: 0 is the clipboard, 1 the primary selection. Tests
    // that write held[0] or texts[1] directly rely on it.
    static int Index(Selection which) { return which == Selection::Primary ? 1 : 0; }

    struct Offer {
        Selection which;
        std::string text;
    };
    std::vector<Offer> offered;
    bool held[2] = {false, false};
    std::string texts[2];
    int reads = 0;
};

// A global, because a window procedure is a free function and cannot reach the fixture. SetUp
// empties it before each test.
std::vector<HWND> destroyedClipboard;  // windows told WM_DESTROYCLIPBOARD

LRESULT Procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DESTROYCLIPBOARD) {
        destroyedClipboard.push_back(w);
        return 0;
    }
    return DefWindowProc(w, m, wp, lp);
}

// The block is exactly as long as the bytes, with no NUL added, so "x" makes a block of one byte.
// An empty string makes a block that locks to null, which is why the copy is skipped for it.
HGLOBAL Block(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// The bytes of a format's block up to its NUL; "(none)" without one.
std::string Text(UINT format) {
    // The clipboard must be open here. A missing format and a block of size zero both lock to null
    // and both read as "(none)"; an empty text has to come as a block with at least one byte in
    // it.
    HGLOBAL block = GetClipboardData(format);
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr) {
        return "(none)";
    }
    // The length is bounded by the block's size because a block may hold no NUL at all.
    std::string text(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
    return text;
}

class ClipboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The class outlives a single test while SetUp runs before each one, so a static remembers
        // that it is registered.
        static bool registered = false;
        if (!registered) {
            WNDCLASS c{};
            c.lpfnWndProc = Procedure;
            c.lpszClassName = "ClipboardUser";
            RegisterClass(&c);
            registered = true;
        }
        auto fake = std::make_unique<FakeHost>();
        // The display takes ownership of the fake; host only borrows it and must not be used once
        // TearDown has replaced the display.
        host = fake.get();
        platform::SetCurrentDisplay(std::move(fake));
        one = Make();
        two = Make();
        destroyedClipboard.clear();
    }
    void TearDown() override {
        // A failed assertion may leave a test with the clipboard open, so it is closed first; when
        // it is not open the call merely returns false. The two selections are then taken from the
        // program while the fake display is still there, so no data passes on to the next test.
        CloseClipboard();
        DestroyWindow(one);
        DestroyWindow(two);
        platform::user::HostTookSelection(Selection::Clipboard);
        platform::user::HostTookSelection(Selection::Primary);
        platform::SetCurrentDisplay(nullptr);
    }
    static HWND Make() {
        return CreateWindow("ClipboardUser", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(),
                            HINSTANCE(), nullptr);
    }
    // Puts bytes in a format as a program does: open, empty, set, close.
    void Put(HWND window, UINT format, const std::string& bytes) {
        // A failed ASSERT leaves this helper only, not the test that called it. After
        // SetClipboardData succeeds the block belongs to the clipboard, so nothing here frees it.
        ASSERT_TRUE(OpenClipboard(window));
        ASSERT_TRUE(EmptyClipboard());
        ASSERT_TRUE(SetClipboardData(format, Block(bytes)));
        ASSERT_TRUE(CloseClipboard());
    }
    FakeHost* host = nullptr;
    HWND one, two;
};

TEST_F(ClipboardTest, OneWindowAtATimeHasItOpen) {
    EXPECT_FALSE(EmptyClipboard()) << "not open";
    EXPECT_FALSE(SetClipboardData(CF_TEXT, Block("x")));
    EXPECT_FALSE(GetClipboardData(CF_TEXT));
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(one));
    EXPECT_TRUE(OpenClipboard(one)) << "again for the window that has it";
    EXPECT_FALSE(OpenClipboard(two));
    EXPECT_FALSE(CorvexOpenPrimary(two)) << "the primary selection waits for it too";
    EXPECT_EQ(GetOpenClipboardWindow(), one);
    // One close is enough although the same window opened it twice: opens are not counted, and the
    // other window gets in next.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(two));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(OpenClipboard(HWND(0x7777))) << "a stale window";
    // A window destroyed while it has the clipboard open closes it.
    HWND gone = Make();
    ASSERT_TRUE(OpenClipboard(gone));
    DestroyWindow(gone);
    EXPECT_TRUE(OpenClipboard(one));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, TheOwnerHearsWhenItsDataGoes) {
    Put(one, CF_TEXT, "first");
    EXPECT_EQ(GetClipboardOwner(), one);
    // Emptying a clipboard that nobody owns sends no message. The owner changes at EmptyClipboard,
    // so the second Put is what tells the first window.
    EXPECT_TRUE(destroyedClipboard.empty());
    Put(two, CF_TEXT, "second");
    EXPECT_EQ(destroyedClipboard, std::vector<HWND>{one});
    EXPECT_EQ(GetClipboardOwner(), two);
    // Another program copies: the owner hears of it, and owns nothing.
    platform::user::HostTookSelection(Selection::Clipboard);
    EXPECT_EQ(destroyedClipboard, (std::vector<HWND>{one, two}));
    EXPECT_FALSE(GetClipboardOwner());
    // The primary selection is a store of its own.
    ASSERT_TRUE(CorvexOpenPrimary(one));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block("primary"));
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(two));
    // The text just put in the primary selection must not show here, and the clipboard's own
    // "second" went when the host took the selection.
    EXPECT_EQ(Text(CF_TEXT), "(none)") << "the host holds nothing";
    CloseClipboard();
}

TEST_F(ClipboardTest, TextFormatsAreMadeFromOneAnotherAndOfferedToTheHost) {
    struct Case {
        const char* name;
        UINT set;
        std::string bytes;
        UINT asked;
        std::string expected;
        std::string offered;  // to the host: UTF-8, LF line ends
    };
    // In the first row byte 80 of 1252 is the euro sign, so it becomes E2 82 AC, and CR LF stays
    // for programs while the host gets LF. In the 437 row byte B3 is a box-drawing line: 1252
    // lacks it and gives '?', yet the host still gets it as E2 94 82, so the offer is not made by
    // way of 1252. The stray UTF-8 byte reaches the host unchanged.
    const Case cases[] = {
        {"1252 to UTF-8", CF_TEXT,
         "Gr\xFC\xDF"
         "e \x80\r\nzwei",
         CF_UTF8TEXT,
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC\r\nzwei",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC\nzwei"},
        {"UTF-8 to 1252: what it lacks is '?'", CF_UTF8TEXT,
         "\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x82\xAC \xC3\xA9", CF_TEXT, "??? \x80 \xE9",
         "\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x82\xAC \xC3\xA9"},
        {"a stray byte of UTF-8 is '?' too", CF_UTF8TEXT, "a\xE9z", CF_TEXT, "a?z", "a\xE9z"},
        {"the bytes 1252 leaves undefined come back as themselves", CF_TEXT, "\x81\x8D\x9D",
         CF_TEXT, "\x81\x8D\x9D", "\xC2\x81\xC2\x8D\xC2\x9D"},
        {"437 to 1252", CF_OEMTEXT, "\x81\x9C\xB3\t", CF_TEXT, "\xFC\xA3?\t",
         "\xC3\xBC\xC2\xA3\xE2\x94\x82\t"},
        {"a NUL ends the text", CF_TEXT, std::string("ab\0cd", 5), CF_UTF8TEXT, "ab", "ab"},
        {"a lone CR stays", CF_TEXT, "a\rb\r\n", CF_UTF8TEXT, "a\rb\r\n", "a\rb\n"},
        {"an empty block is an empty text", CF_TEXT, "", CF_UTF8TEXT, "", ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one offer per Put can be checked.
        host->offered.clear();
        Put(one, c.set, c.bytes);
        ASSERT_EQ(host->offered.size(), 1u) << c.name;
        EXPECT_EQ(host->offered[0].text, c.offered) << c.name;
        EXPECT_TRUE(IsClipboardFormatAvailable(c.asked)) << c.name;
        ASSERT_TRUE(OpenClipboard(two));
        EXPECT_EQ(Text(c.asked), c.expected) << c.name;
        // One format was set, but the ones that can be made from it are counted too.
        EXPECT_EQ(CountClipboardFormats(), 3) << c.name;
        CloseClipboard();
    }
    EXPECT_FALSE(IsClipboardFormatAvailable(2)) << "no bitmap";
}

TEST_F(ClipboardTest, TheHostsTextIsReadOncePerOpening) {
    host->held[0] = true;
    host->texts[0] = "caf\xC3\xA9\nline";
    host->held[1] = true;
    host->texts[1] = "picked";
    platform::user::HostTookSelection(Selection::Clipboard);
    platform::user::HostTookSelection(Selection::Primary);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(GetClipboardOwner());
    ASSERT_TRUE(OpenClipboard(one));
    // The host's LF comes back as CR LF, and its UTF-8 C3 A9 as the single byte E9.
    EXPECT_EQ(Text(CF_TEXT), "caf\xE9\r\nline");
    EXPECT_EQ(Text(CF_UTF8TEXT), "caf\xC3\xA9\r\nline");
    // Two formats were asked for in this opening, and one read served both.
    EXPECT_EQ(host->reads, 1);
    CloseClipboard();
    host->texts[0] = "changed";
    ASSERT_TRUE(OpenClipboard(one));
    EXPECT_EQ(Text(CF_TEXT), "changed") << "another program may change it at any time";
    CloseClipboard();
    ASSERT_TRUE(CorvexOpenPrimary(one));
    EXPECT_EQ(Text(CF_TEXT), "picked");
    CloseClipboard();
    // No notice is given this time: the next opening has to ask the host again and find nothing.
    host->held[0] = false;
    ASSERT_TRUE(OpenClipboard(one));
    EXPECT_EQ(Text(CF_TEXT), "(none)");
    EXPECT_EQ(EnumClipboardFormats(0), 0);
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(host->offered.empty()) << "reading offers nothing";
}

TEST(GlobalMemory, BlocksAreFreedOnlyWhenNeitherLockedNorTheClipboards) {
    HGLOBAL block = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 4u);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, 4), std::string(4, '\0')) << "GMEM_ZEROINIT";
    std::memcpy(bytes, "abcd", 4);
    // GlobalFree returns the handle when it fails and null when it succeeds, so getting the block
    // back means it was refused.
    EXPECT_EQ(GlobalFree(block), block) << "locked";
    EXPECT_FALSE(GlobalReAlloc(block, 8, GHND)) << "locked";
    // GlobalUnlock returns false when the last lock goes; here that is success and not an error.
    EXPECT_FALSE(GlobalUnlock(block)) << "no lock left";
    ASSERT_EQ(GlobalReAlloc(block, 8, GHND), block);
    // Locked again after growing from 4 to 8 bytes, since the old pointer may no longer be the
    // block's address.
    bytes = static_cast<char*>(GlobalLock(block));
    EXPECT_EQ(std::string(bytes, 8), std::string("abcd\0\0\0\0", 8)) << "kept, the rest zero";
    GlobalUnlock(block);
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(GlobalSize(block), 0u) << "stale";
    EXPECT_EQ(GlobalLock(block), nullptr);
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(GlobalLock(empty), nullptr) << "an empty block locks to null";
    GlobalFree(empty);

    // The clipboard's blocks are its own.
    ASSERT_TRUE(OpenClipboard(HWND()));
    EmptyClipboard();
    HGLOBAL given = GlobalAlloc(GMEM_MOVEABLE, 2);
    ASSERT_EQ(SetClipboardData(CF_TEXT, given), given);
    // The block passed to the clipboard with SetClipboardData, so the program's own free is
    // refused and the handle comes back.
    EXPECT_EQ(GlobalFree(given), given);
    EmptyClipboard();
    EXPECT_EQ(GlobalSize(given), 0u) << "emptying freed it";
    EXPECT_FALSE(SetClipboardData(CF_TEXT, given)) << "stale";
    // In Windows a null handle promises the data for later; here it is refused.
    EXPECT_FALSE(SetClipboardData(CF_TEXT, HGLOBAL())) << "no delayed rendering";
    CloseClipboard();
}

}  // namespace
