// The top-level window a text editor fills, which the in-process tests and
// the scripted program both put it in.
#ifndef CORVEX_TESTS_E2E_TEXTEDITOR_EDITORHOLDER_H
#define CORVEX_TESTS_E2E_TEXTEDITOR_EDITORHOLDER_H

#include <cstdint>

#include "TextEditor.h"
#include "core/Container.h"
#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"

// Holds the editor (and deletes it), w x h, the editor over all of it.
class EditorHolder : public Container {
  public:
    EditorHolder(TextEditor* held, std::int16_t w, std::int16_t h)
        : editor(held), width(w), height(h) {
        ApplyProperties();
    }
    ~EditorHolder() override { delete editor; }
    void ListChildren(Widget** buffer, std::int16_t, Widget**& list, std::int16_t& count) override {
        buffer[0] = editor;
        list = buffer;
        count = 1;
    }
    void ApplyProperties() override {
        SizeSpec sizeSpec;
        sizeSpec.SetRect(width, height);
        *naturalSize = sizeSpec;
    }
    void Resized() override { PlaceWindow(this, editor, 0, 0, xmax, ymax, 1); }

    TextEditor* editor;
    std::int16_t width;
    std::int16_t height;
};

#endif
