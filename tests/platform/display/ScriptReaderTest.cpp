// The script reader: what each command line becomes, comments, the rest of
// the line for type and expect, and the keys of names and characters.
#include <gtest/gtest.h>

#include "display/HeadlessScript.h"
#include "display/KeyNames.h"
#include "winuser.h"

namespace {

using platform::HeadlessScript;
using platform::KeyStroke;
using platform::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Feeds script text to HeadlessScript::Parse and checks the commands, key strokes or error that
// result. Commands holds the parsed lines in script order; key commands carry their strokes in
// keys, while a type command yields them through TypedKeys. Some tests parse several scripts with
// one reader, so each Parse has to replace the commands and error of the call before. ParseKeyName
// is also tested directly, without a script around it.
TEST(ScriptReader, ReadsEveryCommand) {
    HeadlessScript s;
    ASSERT_TRUE(
        s.Parse("# a comment\n\n  move 1 2   # trailing\npress\nrelease right\n"
                "click 10 20 middle\ndrag 0 0 639 479\nkey ctrl+x\nkeydown shift\n"
                "keyup Shift_L\ntype a# b\\n\nwait 250\nscreenshot -\nwindows w.json\n"
                "text t.txt\nexpect  two  blanks \nclose\n",
                640, 480))
        << s.Error();
    const auto& c = s.Commands();
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].kind, Kind::Move);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].x1, 1);
    EXPECT_EQ(c[0].y1, 2);
    // A press that names no button gets 0; middle is 1 and right is 2.
    EXPECT_EQ(c[1].button, 0);
    EXPECT_EQ(c[2].button, 2);
    EXPECT_EQ(c[3].kind, Kind::Click);
    EXPECT_EQ(c[3].button, 1);
    // 639 and 479 are the last column and row of a 640 x 480 area, so the far corner has to be
    // accepted.
    EXPECT_EQ(c[4].x2, 639);
    EXPECT_EQ(c[4].y2, 479);
    EXPECT_TRUE(c[5].keys[0].control);
    // A letter's virtual key is the code of its capital, so 'X' here does not imply shift.
    EXPECT_EQ(c[5].keys[0].virtualKey, 'X');
    EXPECT_EQ(c[6].keys[0].virtualKey, VK_SHIFT);
    EXPECT_EQ(c[7].keys[0].virtualKey, VK_SHIFT);
    // type keeps '#' and blanks and reads the escapes: a # blank b Return.
    const std::vector<KeyStroke> typed = c[8].TypedKeys();
    ASSERT_EQ(typed.size(), 5u);
    // '#' is shift and 3 on the US layout.
    EXPECT_EQ(typed[1].virtualKey, '3');
    EXPECT_TRUE(typed[1].shift);
    EXPECT_EQ(typed[4].virtualKey, VK_RETURN);
    EXPECT_EQ(c[9].milliseconds, 250);
    EXPECT_EQ(c[10].file, "-");
    EXPECT_EQ(c[12].kind, Kind::Text);
    // Only the one blank after the command word is dropped; the second, the inner pair and the
    // trailing one belong to the text.
    EXPECT_EQ(c[13].text, " two  blanks ");
    EXPECT_EQ(c[14].kind, Kind::Close);
}

TEST(ScriptReader, KeyNames) {
    struct Case {
        const char* name;
        int virtualKey;
        bool shift, control, alt;
    };
    // A capital sets shift without a prefix. '+' is both separator and key: in "ctrl++" the first
    // joins and the second is the key, which needs shift just as a lone "+" does.
    const Case cases[] = {
        {"a", 'A', false, false, false},
        {"A", 'A', true, false, false},
        {"ctrl+x", 'X', false, true, false},
        {"shift+Tab", VK_TAB, true, false, false},
        {"Return", VK_RETURN, false, false, false},
        {"Escape", VK_ESCAPE, false, false, false},
        {"BackSpace", VK_BACK, false, false, false},
        {"Delete", VK_DELETE, false, false, false},
        {"Left", VK_LEFT, false, false, false},
        {"F1", VK_F1, false, false, false},
        {"F12", VK_F12, false, false, false},
        {"alt+f", 'F', false, false, true},
        {"ctrl+shift+Home", VK_HOME, true, true, false},
        {"+", VK_OEM_PLUS, true, false, false},
        {"ctrl++", VK_OEM_PLUS, true, true, false},
        {"space", VK_SPACE, false, false, false},
    };
    for (const Case& c : cases) {
        KeyStroke k;
        ASSERT_TRUE(platform::ParseKeyName(c.name, &k)) << c.name;
        EXPECT_EQ(k.virtualKey, c.virtualKey) << c.name;
        EXPECT_EQ(k.shift, c.shift) << c.name;
        EXPECT_EQ(k.control, c.control) << c.name;
        EXPECT_EQ(k.alt, c.alt) << c.name;
    }
    // "ctrl+" has a modifier but no key after it, F0 and F13 lie just outside F1 to F12, and "ab"
    // is neither one character nor a known name.
    for (const char* bad : {"", "F13", "F0", "hyper+a", "ctrl+", "NoSuchKey", "ab"}) {
        KeyStroke k;
        EXPECT_FALSE(platform::ParseKeyName(bad, &k)) << bad;
    }
}

TEST(ScriptReader, TypedCharactersLatin1AndBeyond) {
    HeadlessScript s;
    ASSERT_TRUE(s.Parse("type \xC3\xA9~\\\\\\t\n", 640, 480)) << s.Error();
    const std::vector<KeyStroke> keys = s.Commands()[0].TypedKeys();
    // The script text after é and ~ is two backslashes, then a backslash and t: the escapes for
    // one backslash and for Tab, so four strokes in all.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].virtualKey, 0);
    EXPECT_EQ(keys[0].character, 0xE9);
    EXPECT_EQ(keys[1].virtualKey, VK_OEM_3);
    EXPECT_TRUE(keys[1].shift);
    EXPECT_EQ(keys[2].virtualKey, VK_OEM_5);
    EXPECT_EQ(keys[3].virtualKey, VK_TAB);
    EXPECT_FALSE(s.Parse("type \x01\n", 640, 480));
    EXPECT_NE(s.Error().find("line 1"), std::string::npos);
    // Every other character of UTF-8 is a key without a virtual key that
    // types it, by its code point; a byte that begins no sequence is its
    // Latin-1 letter. Control characters (a C1 one here) have no key.
    ASSERT_TRUE(s.Parse("type \xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80\xE9z\n", 640, 480)) << s.Error();
    const std::vector<KeyStroke> wide = s.Commands()[0].TypedKeys();
    ASSERT_EQ(wide.size(), 5u);
    // The bytes D0 96 give 0x10 * 64 + 0x16 = 0x416. E9 could open a three-byte sequence, but the
    // z after it is no continuation byte, so it stands alone and z is still read as its own key.
    const char32_t codes[] = {0x416, 0x20AC, 0x1F600, 0xE9};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wide[i].virtualKey, 0) << i;
        EXPECT_EQ(wide[i].character, codes[i]) << i;
    }
    EXPECT_EQ(wide[4].virtualKey, 'Z');
    // C2 85 is well-formed UTF-8 for 0x85, the 133 in the message, so it is refused as a control
    // character and not as bad encoding.
    EXPECT_FALSE(s.Parse("type \xC2\x85\n", 640, 480));
    EXPECT_NE(s.Error().find("character 133"), std::string::npos) << s.Error();
    // Twenty nines exceed 64 bits, so the number must be refused and not wrapped to some shorter
    // wait.
    EXPECT_FALSE(s.Parse("wait 99999999999999999999\n", 640, 480));
    EXPECT_FALSE(s.Parse("wait -5\n", 640, 480));
    EXPECT_FALSE(s.Parse("move 3 4 5\n", 640, 480));
    EXPECT_FALSE(s.Parse("expect\n", 640, 480));
}

// A line may be as long as the bound, line end not counted; one byte more
// is refused with the line's number.
TEST(ScriptReader, LinesAreBounded) {
    // "type " takes five bytes, so 1048571 letters make a line of exactly 1048576.
    const std::string longest = "type " + std::string(platform::mostScriptLineBytes - 5, 'a');
    HeadlessScript s;
    EXPECT_TRUE(s.Parse("key a\n" + longest + "\n", 640, 480)) << s.Error();
    ASSERT_EQ(s.Commands().size(), 2u);
    EXPECT_EQ(s.Commands()[1].typed.size(), platform::mostScriptLineBytes - 5);
    EXPECT_FALSE(s.Parse("key a\n" + longest + "a\nkey b\n", 640, 480));
    EXPECT_EQ(s.Error(), "line 2: longer than 1048576 bytes");
    // The bound also holds for a last line that has no line end.
    EXPECT_FALSE(s.Parse("key a\n" + longest + "a", 640, 480));
}

}  // namespace
