// WindowManager: the list of the editor's windows, opening each file in a
// window of its own, closing and bringing windows back, and the program's
// event loop.
#ifndef CORVEX_EXAMPLES_EDLITE_WINDOWMANAGER_H
#define CORVEX_EXAMPLES_EDLITE_WINDOWMANAGER_H

#include <cstdint>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "winuser.h"

class Desktop;
class EditorWindow;
class Widget;
struct WindowEntry;

// Windows are never taken out of the list before the program ends: a closed
// window keeps its buffer and caret and comes back with them, at the corner
// it was opened at, when its file is visited again.
class WindowManager {
  public:
    // The offset of each new window from the one opened before it: the
    // earlier one's caption and its first columns stay in sight.
    static constexpr std::int16_t nextWindowRight = 15;
    static constexpr std::int16_t nextWindowDown = 20;

    explicit WindowManager(Desktop* screen);
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // Takes every open window off the desktop, destroys all windows, then
    // frees their entries.
    ~WindowManager();

    // Shows the file of that exact name (compared as text with each window's
    // path): an open window is restored if minimized and raised, a closed
    // one put back at the corner it was opened at; otherwise a new window is
    // opened, the first where the desktop places it, any later one 15 pixels
    // right of and 20 below the corner of the window opened last, or at the
    // top-left corner of the screen when its frame would not be wholly on
    // the screen there. A null name
    // is the empty name. When the window system runs out of windows, the
    // window being made is destroyed whole, the complaint given and false
    // returned; the windows already open stay as they are.
    bool Open(const char* name);
    // Marks window's entry closed; the run loop takes it off the desktop
    // after the current event. A window that is not listed is ignored.
    void Close(EditorWindow* window);
    // Marks the first window showing a file of that name closed.
    void Close(const char* name);
    // Reads events and hands each to its target until the quit flag is set,
    // no window is open, or an event comes without a target.
    void Run();
    // The signal of a refused input: the desktop's bell (the host's on a
    // live display, none headless).
    void Complain();
    // Ends Run after the current event.
    void SetQuit() { quit = 1; }

    // A command refused because it would lose or overwrite something waits
    // to be given again: AskAgain remembers it (window null for any window,
    // argument what it was given); TakeAgain, called for every command
    // executed, says whether it is that one again, and forgets it either way.
    void AskAgain(EditorCommand command, const EditorWindow* window, const std::string& argument);
    bool TakeAgain(EditorCommand command, const EditorWindow* window, const std::string& argument);
    // The open windows whose text has unsaved changes, the most recent first.
    std::vector<const EditorWindow*> Unsaved() const;

    // The entries, the most recently opened first; and the open windows.
    const WindowEntry* Entries() const { return windows; }
    std::int16_t OpenCount() const;

  private:
    WindowEntry* FindPath(const char* name) const;
    // The corner (as InsertAt with BottomLeft takes it) of a window whose
    // frame's top-left is at (left, top) on the screen.
    void CornerOf(std::int32_t left, std::int32_t top, const Widget* window, std::int16_t& x,
                  std::int16_t& y) const;
    // Takes closed windows still on the desktop off it.
    void RemoveClosed();

    Desktop* desktop;         // not owned
    WindowEntry* windows;     // the most recently opened first
    std::int16_t quit;        // 1: end the run loop
    RECT frame{};             // the first window's frame on the screen, for the size of all
    bool askedAgain = false;  // a refused command waits
    EditorCommand askedCommand = EditorCommand::Complain;
    const EditorWindow* askedWindow = nullptr;  // null: any window
    std::string askedArgument;
};

#endif
