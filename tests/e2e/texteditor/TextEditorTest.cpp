// The text editor widget in-process, on a Desktop so that it has a window:
// motions and edits checked against a plain model of the buffer, the
// layout kept line for line equal to the buffer with the highlight exactly
// on the selection, scrolling that keeps the caret in view, the ViewExtent's
// totals and notifications, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "TextEditor.h"
#include "controls/ViewExtent.h"
#include "core/Container.h"
#include "core/Desktop.h"
#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"
#include "text/EditBuffer.h"
#include "text/LayoutLine.h"
#include "text/TextLayout.h"

namespace {

// Counts notifications of the ViewExtent it observes.
class Watcher : public Widget {
  public:
    void Refresh() override { ++count; }
    int count = 0;
};

// The top-level window the editor fills.
class Holder : public Container {
  public:
    Holder(TextEditor* held, std::int16_t w, std::int16_t h) : editor(held), width(w), height(h) {
        ApplyProperties();
    }
    ~Holder() override { delete editor; }
    void ListChildren(Widget** buffer, std::int16_t, Widget**& list, std::int16_t& count) override {
        buffer[0] = editor;
        list = buffer;
        count = 1;
    }
    void ApplyProperties() override {
        SizeSpec spec;
        spec.SetRect(width, height);
        *naturalSize = spec;
    }
    void Resized() override { PlaceWindow(this, editor, 0, 0, xmax, ymax, 1); }

    TextEditor* editor;
    std::int16_t width;
    std::int16_t height;
};

Desktop* desktop = nullptr;

class TextEditorTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (desktop == nullptr) {
            desktop = new Desktop("TextEditorTest");
        }
    }

    // An editor of width x height pixels on the Desktop showing text in a
    // buffer of capacity characters (one byte more of storage).
    void Open(const std::string& text, std::int16_t capacity = 2000, std::int16_t width = 320,
              std::int16_t height = 160) {
        storage.assign(static_cast<std::size_t>(capacity) + 1, 0);
        std::copy(text.begin(), text.end(), storage.begin());
        buffer = new EditBuffer(storage.data(), static_cast<std::int16_t>(text.size()), capacity);
        editor = new TextEditor("editor", 24, 80, 8, 4);
        holder = new Holder(editor, width, height);
        desktop->InsertDependentAt(holder, nullptr, 10, 10, BottomLeft);
        editor->viewExtent->AddObserver(&watcher);
        editor->SetBuffer(buffer, 0);
        model = text;
    }

    void TearDown() override {
        if (holder != nullptr) {
            editor->viewExtent->RemoveObserver(&watcher);
            desktop->Remove(holder);
            delete holder;
            delete buffer;
        }
    }

    std::string BufferText() const { return std::string(buffer->TextAt(0), buffer->Length()); }

    std::vector<std::string> ModelLines() const {
        std::vector<std::string> lines(1);
        for (char c : model) {
            if (c == '\n') {
                lines.emplace_back();
            } else {
                lines.back() += c;
            }
        }
        return lines;
    }

    // The three views of the text agree: buffer, model and layout, line by
    // line; the highlight lies exactly on the selection; the caret shows
    // only without one.
    void ExpectConsistent(const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_EQ(BufferText(), model);
        const TextLayout& l = *editor->GetLayout();
        const std::vector<std::string> lines = ModelLines();
        ASSERT_EQ(l.FirstLine(), 0);
        ASSERT_EQ(l.LastLine() + 1, static_cast<int>(lines.size()));
        const int start = editor->SelectionStart();
        const int end = editor->SelectionEnd();
        int position = 0;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const LayoutLine* line = l.GetLine(static_cast<std::int16_t>(n));
            const std::string shown =
                line != nullptr ? std::string(line->chars, line->Length()) : std::string();
            ASSERT_EQ(shown, lines[n]) << "line " << n;
            for (std::size_t c = 0; c < lines[n].size(); ++c, ++position) {
                const bool selected = position >= start && position < end;
                ASSERT_EQ((line->styles[c] & 4) != 0, selected) << "position " << position;
            }
            if (n + 1 < lines.size()) {
                // The newline shows as the area right of the line.
                const bool selected = position >= start && position < end;
                const bool styled = line != nullptr && (line->rightStyle & 4) != 0;
                ASSERT_EQ(styled, selected) << "newline at " << position;
                ++position;
            }
        }
        if (start == end) {
            EXPECT_NE(l.GetCaretShape(), TextLayout::NoCaret);
            EXPECT_EQ(l.CaretLine(), LineOf(start));
            EXPECT_EQ(l.CaretColumn(), start - LineStartOf(start));
        } else {
            EXPECT_EQ(l.GetCaretShape(), TextLayout::NoCaret);
        }
        const ViewExtent& e = *editor->viewExtent;
        EXPECT_EQ(e.totalHeight, static_cast<int>(lines.size()) * editor->LineHeight());
    }

    int LineOf(int p) const {
        return static_cast<int>(std::count(model.begin(), model.begin() + p, '\n'));
    }
    int LineStartOf(int p) const {
        const std::size_t nl =
            p > 0 ? model.rfind('\n', static_cast<std::size_t>(p - 1)) : std::string::npos;
        return nl == std::string::npos ? 0 : static_cast<int>(nl) + 1;
    }

    std::vector<char> storage;
    EditBuffer* buffer = nullptr;
    TextEditor* editor = nullptr;
    Holder* holder = nullptr;
    Watcher watcher;
    std::string model;
};

TEST_F(TextEditorTest, ShowsTheBufferLineForLine) {
    Open("one\ntwo words\n\nfour");
    ExpectConsistent("open");
    EXPECT_EQ(editor->Caret(), 0);
}

}  // namespace
