// The string editor without a window: the character table, the done
// characters through a ChoiceState, the storage limit, and the scrolling rule
// that keeps the caret in the field.
#include <cstring>
#include <string>

#include "StringsFixture.h"
#include "controls/ChoiceState.h"
#include "text/StringEditor.h"
#include "text/TextLayout.h"

namespace {

// Exposes the layout, to compare what the field shows with the text.
class Editor : public StringEditor {
  public:
    using StringEditor::StringEditor;
    TextLayout& Field() { return Layout(); }
};

class StringEditorTest : public StringsTest {};

// Control characters by name, for the tables.
constexpr char A = 1, B = 2, D = 4, E = 5, F = 6, H = 8, U = 21, W = 23, Del = 127;

TEST_F(StringEditorTest, CharactersEditTheTextAndMoveTheSelection) {
    struct Case {
        const char* text;  // SetText
        int start, end;    // then selected (-1: leave the caret SetText put)
        std::string keys;
        const char* expected;
        int expectedStart, expectedEnd;
    };
    const Case cases[] = {
        {"abc", -1, -1, "d", "abcd", 4, 4},  // the caret follows the text
        {"abc", -1, -1, std::string{U} + "x", "x", 1, 1},
        {"abc", 0, 0, std::string{H}, "abc", 0, 0},  // nothing before 0
        {"abc", 3, 3, std::string{D}, "abc", 3, 3},  // nothing after the end
        {"abc", 1, 1, std::string{D}, "ac", 1, 1},
        {"abc", 2, 2, std::string{Del}, "ac", 1, 1},
        {"abc", 1, 3, std::string{H}, "a", 1, 1},  // a selection goes whole
        {"abc", 3, 1, std::string{D}, "a", 1, 1},  // in either order
        {"abc", 2, 2, std::string{A}, "abc", 0, 0},
        {"abc", 1, 1, std::string{E}, "abc", 3, 3},
        {"abc", 0, 0, std::string{B}, "abc", 0, 0},
        {"abc", 3, 3, std::string{F}, "abc", 3, 3},
        {"abc", 1, 1, std::string{F} + F + F, "abc", 3, 3},
        {"one two", -1, -1, std::string{W} + "x", "one x", 5, 5},
        {"one two", 1, 2, "Z", "oZe two", 2, 2},
        // Control characters other than the table's are ignored; NUL too.
        {"abc", 1, 1, std::string{0, 3, 10, 13, 31, 9, 27}, "abc", 1, 1},
        // Latin-1 characters are text.
        {"abc", -1, -1, "\xE9\xFF\x80", "abc\xE9\xFF\x80", 6, 6},
        // The field shows the first line only; the selection stays in it and
        // control-D does not eat the newline it does not show.
        {"ab\ncd", -1, -1, std::string{F}, "ab\ncd", 2, 2},
        {"ab\ncd", -1, -1, std::string{D}, "ab\ncd", 2, 2},
        {"ab\ncd", -1, -1, "x", "abx\ncd", 3, 3},
        {"ab\ncd", -1, -1, std::string{U} + "y", "y\ncd", 1, 1},
    };
    for (const Case& c : cases) {
        ChoiceState* state = new ChoiceState();
        // The done characters reach no ChoiceState here: none is in done.
        Editor editor(state, "", "");
        Configure(editor, 200, 20);
        editor.SetText(c.text);
        if (c.start >= 0) {
            editor.Select(static_cast<std::int16_t>(c.start), static_cast<std::int16_t>(c.end));
        }
        for (char k : c.keys) {
            EXPECT_EQ(editor.HandleChar(k), 0) << c.text << " key " << int(k);
        }
        EXPECT_STREQ(editor.Text(), c.expected) << c.text << " keys " << c.keys;
        EXPECT_EQ(editor.SelectionStart(), c.expectedStart) << c.text << " keys " << c.keys;
        EXPECT_EQ(editor.SelectionEnd(), c.expectedEnd) << c.text << " keys " << c.keys;
        // The field shows exactly the first line of the text.
        const char* newline = std::strchr(editor.Text(), '\n');
        std::size_t shown = newline ? static_cast<std::size_t>(newline - editor.Text())
                                    : std::strlen(editor.Text());
        EXPECT_EQ(editor.Field().LineLength(0), static_cast<std::int16_t>(shown)) << c.text;
        std::int16_t value = 0;
        state->GetValue(value);
        EXPECT_EQ(value, 0);
        Release(state);  // the creator's reference; the editor has let go
    }
}

TEST_F(StringEditorTest, DoneCharactersEndTheLoopThroughTheChoiceState) {
    for (char done : {DoneAccept, DoneNextField, DoneCancel, DoneEscape}) {
        ChoiceState* state = new ChoiceState();  // its count of 1 is the test's
        {
            Editor editor(state, "sample", StringEditorDone);
            Configure(editor, 200, 20);
            editor.HandleChar(U);  // a selection, which the done character leaves alone
            EXPECT_EQ(editor.HandleChar(done), 1);
            EXPECT_STREQ(editor.Text(), "sample");
            EXPECT_EQ(editor.SelectionEnd() - editor.SelectionStart(), 6);
        }
        std::int16_t value = 0;
        state->GetValue(value);
        EXPECT_EQ(value, done);
        Release(state);
    }
    // The zero that ends the set is not one of them, and without a state
    // the loop still ends.
    Editor noState(nullptr, "x", StringEditorDone);
    EXPECT_EQ(noState.HandleChar('\0'), 0);
    EXPECT_EQ(noState.HandleChar(DoneAccept), 1);
    Editor noDone(nullptr, "x", nullptr);
    EXPECT_EQ(noDone.HandleChar(DoneAccept), 0);
}

TEST_F(StringEditorTest, TextBeyondTheCapacityIsDropped) {
    // The capacity holds the host's longest path, well past the seed's 1000.
    constexpr int capacity = StringEditor::textCapacity;
    static_assert(capacity >= 4095, "a field takes any path the host takes");
    Editor editor(nullptr, "", StringEditorDone);
    Configure(editor, 100, 20);
    // Longer than 32767, so that a 16-bit length would turn negative.
    for (std::size_t size : {5000u, 40000u, 70000u}) {
        editor.SetText(std::string(size, 'q').c_str());
        EXPECT_EQ(std::strlen(editor.Text()), static_cast<std::size_t>(capacity)) << size;
        EXPECT_EQ(editor.Field().LineLength(0), capacity) << size;
        EXPECT_EQ(editor.SelectionEnd(), capacity);
    }
    editor.SetText(std::string(capacity - 2, 'm').c_str());
    for (char k : std::string("abcdef")) {
        editor.HandleChar(k);
    }
    EXPECT_EQ(std::string(editor.Text()), std::string(capacity - 2, 'm') + "ab");
    EXPECT_EQ(editor.Field().LineLength(0), capacity);
    EXPECT_EQ(editor.SelectionEnd(), capacity);
    // Typing over a selection in a full buffer still replaces it.
    editor.Select(0, 2);
    editor.HandleChar('Z');
    EXPECT_EQ(std::strlen(editor.Text()), static_cast<std::size_t>(capacity - 1));
    EXPECT_EQ(editor.Text()[0], 'Z');
    editor.SetText(nullptr);
    EXPECT_STREQ(editor.Text(), "");
}

TEST_F(StringEditorTest, TheCaretStaysInsideAFieldNarrowerThanTheText) {
    Editor editor(nullptr, "", StringEditorDone);
    Configure(editor, 100, 20);
    const std::int16_t xmax = editor.xmax;
    editor.SetText(std::string(60, 'm').c_str());
    TextLayout& shown = editor.Field();
    const std::int16_t width = shown.ContentWidth();
    ASSERT_GT(width, 2 * (xmax + 1)) << "the text must be wider than the field";
    auto check = [&](const char* what) {
        std::int16_t x0 = shown.CharLeft(0, 0);
        std::int16_t caret = shown.CharLeft(0, editor.SelectionEnd());
        EXPECT_LE(x0, 0) << what;
        EXPECT_GE(x0, xmax - shown.ContentWidth()) << what;
        EXPECT_GE(caret, 0) << what << " at " << editor.SelectionEnd();
        EXPECT_LE(caret, xmax + 1) << what << " at " << editor.SelectionEnd();
    };
    check("after SetText");
    for (int i = 0; i < 60; ++i) {
        editor.HandleChar(B);
        check("moving left");
    }
    EXPECT_EQ(shown.CharLeft(0, 0), 0);
    for (int i = 0; i < 60; ++i) {
        editor.HandleChar(F);
        check("moving right");
    }
    for (int i = 0; i < 10; ++i) {
        editor.HandleChar('w');
        check("typing at the end");
    }
    editor.HandleChar(A);
    EXPECT_EQ(shown.CharLeft(0, 0), 0) << "control-A brings column 0 home";
    editor.HandleChar(E);
    check("control-E");
    // A resize keeps the rule.
    editor.xmax = 39;
    editor.Resized();
    EXPECT_LE(shown.CharLeft(0, editor.SelectionEnd()), 40);
    // A short text never moves off its home position.
    editor.SetText("mm");
    editor.HandleChar(A);
    editor.HandleChar(E);
    EXPECT_EQ(shown.CharLeft(0, 0), 0);
}

// In UTF-8 the same keys step, delete and select by whole characters (a
// combining mark with its letter, a stray byte as one), a Latin-1 key and a
// character beyond code page 1252 go in as their UTF-8, and the field shows
// the first line's bytes.
TEST_F(StringEditorTest, AUtf8TextEditsByWholeCharacters) {
    const std::string zhe = "\xD0\x96", grin = "\xF0\x9F\x98\x80";
    const std::string eAcute = "e\xCC\x81";  // e and a combining acute accent
    struct Case {
        const char* name;
        std::string text;
        int start, end;  // then selected (-1: leave the caret SetText put)
        std::string keys;
        char32_t typed;  // then HandleUnicode, when not 0
        std::string expected;
        int expectedStart, expectedEnd;
    };
    const Case cases[] = {
        {"backspace", "a" + zhe, -1, -1, std::string{H}, 0, "a", 1, 1},
        {"backspace over an emoji", grin + grin, -1, -1, std::string{Del}, 0, grin, 4, 4},
        {"backspace takes the mark with its letter", "a" + eAcute, -1, -1, std::string{H}, 0, "a",
         1, 1},
        {"control-B and control-F", zhe + grin + "b", -1, -1, std::string{B} + B + F, 0,
         zhe + grin + "b", 6, 6},
        {"control-F past a letter and its mark", eAcute + "x", 0, 0, std::string{F}, 0,
         eAcute + "x", 3, 3},
        {"control-D", "a" + grin + "b", 1, 1, std::string{D}, 0, "ab", 1, 1},
        {"a stray byte is one character", "a\xD0z", -1, -1, std::string{B} + B + D, 0, "az", 1, 1},
        {"a Latin-1 key", "a", -1, -1, "\xE9\x80", 0, "a\xC3\xA9\xE2\x82\xAC", 6, 6},
        {"a character beyond code page 1252", "ab", 1, 1, "", 0x416, "a" + zhe + "b", 3, 3},
        {"it replaces the selection", "abc", 0, 2, "", 0x1F600, grin + "c", 4, 4},
        {"a position inside a character widens to it", zhe + zhe, 1, 3, "", 0, zhe + zhe, 0, 4},
        {"a caret inside a character goes before it", zhe + zhe, 3, 3, "", 0, zhe + zhe, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor(nullptr, "", "");
        Configure(editor, 200, 20);
        editor.SetUtf8(true);
        editor.SetText(c.text.c_str());
        if (c.start >= 0) {
            editor.Select(static_cast<std::int16_t>(c.start), static_cast<std::int16_t>(c.end));
        }
        for (char k : c.keys) {
            EXPECT_EQ(editor.HandleChar(k), 0);
        }
        if (c.typed != 0) {
            editor.HandleUnicode(c.typed);
        }
        EXPECT_EQ(std::string(editor.Text()), c.expected);
        EXPECT_EQ(editor.SelectionStart(), c.expectedStart);
        EXPECT_EQ(editor.SelectionEnd(), c.expectedEnd);
        EXPECT_EQ(editor.Field().LineLength(0), static_cast<std::int64_t>(c.expected.size()));
    }
}

// In code page 1252 (the default) a character beyond it changes nothing;
// SetUtf8 reads the same bytes anew, the selection widened to characters.
TEST_F(StringEditorTest, TheEncodingReadsTheSameBytes) {
    Editor editor(nullptr, "", "");
    Configure(editor, 200, 20);
    EXPECT_FALSE(editor.IsUtf8());
    editor.SetText("a\xD0\x96");
    editor.HandleUnicode(0x416);
    EXPECT_STREQ(editor.Text(), "a\xD0\x96");
    editor.Select(2);  // between the two bytes, which code page 1252 allows
    editor.SetUtf8(true);
    EXPECT_STREQ(editor.Text(), "a\xD0\x96");
    EXPECT_EQ(editor.SelectionStart(), 1);
    EXPECT_EQ(editor.SelectionEnd(), 1);
    EXPECT_TRUE(editor.Field().IsUtf8());
}

// Typing, pasting and SetText in UTF-8 stop at the capacity in bytes before
// a character that does not fit whole.
TEST_F(StringEditorTest, AUtf8TextNeverCutsACharacterAtTheCapacity) {
    constexpr int capacity = StringEditor::textCapacity;
    const std::string grin = "\xF0\x9F\x98\x80";
    Editor editor(nullptr, "", StringEditorDone);
    Configure(editor, 100, 20);
    editor.SetUtf8(true);
    // What the field holds beyond the filler of m's.
    auto end = [&editor](std::size_t filler) {
        const std::string text = editor.Text();
        return text.size() >= filler ? text.substr(filler)
                                     : "short by " + std::to_string(filler - text.size());
    };
    for (int room : {1, 2, 3}) {
        SCOPED_TRACE(room);
        const std::string filler(capacity - room, 'm');
        editor.SetText((filler + grin).c_str());
        EXPECT_EQ(end(filler.size()), "");
        editor.HandleUnicode(0x1F600);
        EXPECT_EQ(end(filler.size()), "") << "typed";
        editor.HandleChar('\xE9');
        EXPECT_EQ(end(filler.size()), room >= 2 ? "\xC3\xA9" : "") << "a Latin-1 key";
    }
    // A text of many characters is kept up to the last whole one.
    std::string many;
    while (many.size() < 5000) {
        many += "\xD0\x96" + grin;
    }
    editor.SetText(many.c_str());
    const std::size_t kept = std::strlen(editor.Text());
    EXPECT_LE(kept, static_cast<std::size_t>(capacity));
    EXPECT_GT(kept, static_cast<std::size_t>(capacity - 4));
    EXPECT_TRUE(many.compare(0, kept, editor.Text()) == 0);
    EXPECT_NE(static_cast<unsigned char>(many[kept]) & 0xC0, 0x80) << "the next byte starts one";
}

// The same rule in UTF-8, where a character takes two bytes and one column.
TEST_F(StringEditorTest, AUtf8CaretStaysInsideANarrowField) {
    Editor editor(nullptr, "", StringEditorDone);
    Configure(editor, 100, 20);
    editor.SetUtf8(true);
    const std::int16_t xmax = editor.xmax;
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += "\xD0\x96";
    }
    editor.SetText(text.c_str());
    TextLayout& shown = editor.Field();
    ASSERT_GT(shown.ContentWidth(), 2 * (xmax + 1)) << "the text must be wider than the field";
    auto check = [&](const char* what) {
        const std::int64_t caret = shown.CharLeft(0, editor.SelectionEnd());
        EXPECT_EQ(editor.SelectionEnd() % 2, 0) << what << ": inside a character";
        EXPECT_GE(caret, 0) << what << " at " << editor.SelectionEnd();
        EXPECT_LE(caret, xmax + 1) << what << " at " << editor.SelectionEnd();
    };
    check("after SetText");
    for (int i = 0; i < 60; ++i) {
        editor.HandleChar(B);
        check("moving left");
    }
    EXPECT_EQ(editor.SelectionEnd(), 0);
    EXPECT_EQ(shown.CharLeft(0, 0), 0);
    for (int i = 0; i < 60; ++i) {
        editor.HandleChar(F);
        check("moving right");
    }
    EXPECT_EQ(editor.SelectionEnd(), 120);
}

}  // namespace
