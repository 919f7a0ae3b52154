// EditRecord: what a window keeps of its text beyond the characters: the
// line ends its file had and the undo log, both kept in step with the text
// through the editor's change hook, and undo and redo played through the
// editor.
#ifndef CORVEX_EXAMPLES_EDLITE_EDITRECORD_H
#define CORVEX_EXAMPLES_EDLITE_EDITRECORD_H

#include <cstddef>

#include "LineEnds.h"
#include "TextChangeListener.h"
#include "UndoLog.h"

class TextEditor;

class EditRecord : public TextChangeListener {
  public:
    // Listens to editor (not owned), which must outlive the record's use.
    explicit EditRecord(TextEditor* textEditor);
    EditRecord(const EditRecord&) = delete;
    EditRecord& operator=(const EditRecord&) = delete;
    ~EditRecord() override;

    // A text just read: its line ends, and an empty log.
    void Reset(const LineEnds& fileEnds);

    void Inserted(std::size_t position, std::size_t count) override;
    void Deleting(std::size_t position, std::size_t count) override;

    // Takes back the last step, or gives the undone one again, through the
    // editor; false when there is none. The caret ends where the last
    // change replayed leaves it: before text taken out again, after text
    // put back.
    bool Undo();
    bool Redo();

    // The lowest position a change touched since the last call, or SIZE_MAX
    // when none did (0 after Reset): the text before it is as it was, for
    // what is counted up to a position (the caret's column).
    std::size_t TakeLowestChange();

    const LineEnds& Ends() const { return ends; }
    UndoLog& Log() { return log; }
    bool Modified() const { return log.Modified(); }

  private:
    // Makes change (or its reverse) on the text, through the editor.
    void Apply(const TextChange& change, bool reverse);

    TextEditor* editor;            // not owned
    std::size_t lowestChange = 0;  // since the last TakeLowestChange
    LineEnds ends;
    UndoLog log;
};

#endif
