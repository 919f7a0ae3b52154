// USER: windows, classes, messages, painting, input, timers, cursors, icons
// and metrics. The message numbers and what their parameters mean are in
// winmsg.h.
#ifndef CORVEX_PLATFORM_WINUSER_H
#define CORVEX_PLATFORM_WINUSER_H

#include <cstdint>

#include "wingdi.h"
#include "winmsg.h"
#include "wintypes.h"

// A window procedure. Every window of a class shares its class's procedure;
// messages sent to a window call it directly.
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A timer procedure, called by DispatchMessage for the WM_TIMER of a timer
// made with one.
using TIMERPROC = void (*)(HWND window, UINT message, UINT id, DWORD time);

// A resource named by number: Windows passes small numbers where a name is
// expected, and so do LoadCursor, LoadIcon and LoadBitmap here.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;  // a change of height repaints the whole window
constexpr UINT CS_HREDRAW = 0x0002;  // a change of width repaints the whole window
constexpr UINT CS_DBLCLKS = 0x0008;  // double clicks become WM_*DBLCLK
constexpr UINT CS_OWNDC = 0x0020;    // accepted, treated as a common DC
constexpr UINT CS_CLASSDC = 0x0040;  // accepted, treated as a common DC
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// Window styles (32 bits).
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;  // siblings above are cut out of its drawing
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;  // its children are cut out of its drawing
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;  // accepted, no scroll bar is drawn
constexpr DWORD WS_HSCROLL = 0x00100000;  // accepted, no scroll bar is drawn
constexpr DWORD WS_SYSMENU = 0x00080000;  // accepted; the frame offers no Close
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// CreateWindow's x (and width) meaning "let the system choose".
constexpr INT CW_USEDEFAULT = INT(-32768);

// ShowWindow commands.
constexpr INT SW_HIDE = 0;
constexpr INT SW_SHOWNORMAL = 1;
constexpr INT SW_NORMAL = 1;
constexpr INT SW_SHOWMINIMIZED = 2;
constexpr INT SW_SHOWMAXIMIZED = 3;
constexpr INT SW_MAXIMIZE = 3;
constexpr INT SW_SHOWNOACTIVATE = 4;
constexpr INT SW_SHOW = 5;
constexpr INT SW_MINIMIZE = 6;
constexpr INT SW_SHOWMINNOACTIVE = 7;
constexpr INT SW_SHOWNA = 8;
constexpr INT SW_RESTORE = 9;

// PeekMessage flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;  // finding nothing lets no one else run: no input comes in

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;  // Page Up
constexpr int VK_NEXT = 0x22;   // Page Down
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SELECT = 0x29;
constexpr int VK_PRINT = 0x2A;
constexpr int VK_EXECUTE = 0x2B;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_HELP = 0x2F;
constexpr int VK_NUMPAD0 = 0x60;  // to VK_NUMPAD9 = 0x69
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;  // to VK_F16 = 0x7F
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
// The punctuation keys of a US keyboard.
constexpr int VK_OEM_1 = 0xBA;       // ; :
constexpr int VK_OEM_PLUS = 0xBB;    // = +
constexpr int VK_OEM_COMMA = 0xBC;   // , <
constexpr int VK_OEM_MINUS = 0xBD;   // - _
constexpr int VK_OEM_PERIOD = 0xBE;  // . >
constexpr int VK_OEM_2 = 0xBF;       // / ?
constexpr int VK_OEM_3 = 0xC0;       // ` ~
constexpr int VK_OEM_4 = 0xDB;       // [ {
constexpr int VK_OEM_5 = 0xDC;       // \ |
constexpr int VK_OEM_6 = 0xDD;       // ] }
constexpr int VK_OEM_7 = 0xDE;       // ' "

// GetSystemMetrics indices. The values are those of Windows 3.1 on a VGA
// screen; the screen size is the platform's.
constexpr INT SM_CXSCREEN = 0;
constexpr INT SM_CYSCREEN = 1;
constexpr INT SM_CXVSCROLL = 2;
constexpr INT SM_CYHSCROLL = 3;
constexpr INT SM_CYCAPTION = 4;
constexpr INT SM_CXBORDER = 5;
constexpr INT SM_CYBORDER = 6;
constexpr INT SM_CXDLGFRAME = 7;
constexpr INT SM_CYDLGFRAME = 8;
constexpr INT SM_CYVTHUMB = 9;
constexpr INT SM_CXHTHUMB = 10;
constexpr INT SM_CXICON = 11;
constexpr INT SM_CYICON = 12;
constexpr INT SM_CXCURSOR = 13;
constexpr INT SM_CYCURSOR = 14;
constexpr INT SM_CYMENU = 15;
constexpr INT SM_CXFULLSCREEN = 16;
constexpr INT SM_CYFULLSCREEN = 17;
constexpr INT SM_CYKANJIWINDOW = 18;
constexpr INT SM_MOUSEPRESENT = 19;
constexpr INT SM_CYVSCROLL = 20;
constexpr INT SM_CXHSCROLL = 21;
constexpr INT SM_DEBUG = 22;
constexpr INT SM_SWAPBUTTON = 23;
constexpr INT SM_CXMIN = 28;
constexpr INT SM_CYMIN = 29;
constexpr INT SM_CXSIZE = 30;
constexpr INT SM_CYSIZE = 31;
constexpr INT SM_CXFRAME = 32;
constexpr INT SM_CYFRAME = 33;
constexpr INT SM_CXMINTRACK = 34;
constexpr INT SM_CYMINTRACK = 35;
constexpr INT SM_CXDOUBLECLK = 36;
constexpr INT SM_CYDOUBLECLK = 37;
constexpr INT SM_CXICONSPACING = 38;
constexpr INT SM_CYICONSPACING = 39;
constexpr INT SM_MENUDROPALIGNMENT = 40;
constexpr INT SM_PENWINDOWS = 41;
constexpr INT SM_DBCSENABLED = 42;
constexpr INT SM_CMETRICS = 43;

// Stock cursors and icons, for LoadCursor and LoadIcon with a null instance.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCE(32516);
inline const LPCSTR IDC_SIZE = MAKEINTRESOURCE(32640);
inline const LPCSTR IDC_ICON = MAKEINTRESOURCE(32641);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCE(32645);
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

struct MSG {
    HWND hwnd;      // null for WM_QUIT and for messages posted to no window
    UINT message;   // WM_*
    WPARAM wParam;  // see winmsg.h
    LPARAM lParam;  // see winmsg.h
    DWORD time;     // GetCurrentTime when the message was posted or the input came
    POINT pt;       // the pointer on the screen at that time
};
using LPMSG = MSG*;

struct WNDCLASS {
    UINT style;  // CS_*
    WNDPROC lpfnWndProc;
    INT cbClsExtra;  // accepted; no extra bytes are kept
    INT cbWndExtra;  // accepted; no extra bytes are kept
    HINSTANCE hInstance;
    HICON hIcon;      // shown for a minimized window; null gives the application icon
    HCURSOR hCursor;  // shown in the client area by DefWindowProc; null leaves the cursor alone
    HBRUSH hbrBackground;  // what DefWindowProc erases with; null erases nothing
    LPCSTR lpszMenuName;   // accepted; there are no menus
    LPCSTR lpszClassName;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;   // TRUE when WM_ERASEBKGND returned 0: the program must erase
    RECT rcPaint;  // the bounds of the update region, client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Classes. A class is found by name, ignoring case, among the classes of one
// instance; names are at most 255 characters.

// Registers a class. Fails (0) for a null class, name or procedure, or a
// name already registered.
ATOM RegisterClass(const WNDCLASS* windowClass);
// Fails while windows of the class exist, or when there is no such class.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// Copies the class name of window (at most size - 1 characters and a zero).
// Returns the length copied, 0 for a stale window or a size below 1.
INT GetClassName(HWND window, LPSTR buffer, INT size);

// Windows. Coordinates of a child window are relative to its parent's client
// area; those of a top-level window are on the screen. CW_USEDEFAULT as x
// places a top-level window at the next cascade position, as width gives it
// three quarters of the screen.

// Creates a window of a registered class, sends WM_CREATE, WM_SIZE and
// WM_MOVE, and shows it when style has WS_VISIBLE. A WS_CHILD window needs a
// live parent. Null when the class is unknown, the parent is stale,
// WM_CREATE returns -1, or no handle is free.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width,
                  INT height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Hides the window, sends WM_DESTROY to it and then to its children, frees
// them all and drops their timers and queued messages. Safe to call from the
// window's own procedure; the handle is stale afterwards. FALSE for a stale
// handle and for the desktop window.
BOOL DestroyWindow(HWND window);
BOOL MoveWindow(HWND window, INT x, INT y, INT width, INT height, BOOL repaint);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, INT command);
// TRUE when the window and all its ancestors are visible.
BOOL IsWindowVisible(HWND window);
BOOL IsWindow(HWND window);
BOOL IsIconic(HWND window);
// Raises the window above its siblings; a visible top-level window also
// becomes active.
BOOL BringWindowToTop(HWND window);

// SetWindowPos: where the window goes in its siblings' stacking order.
const HWND HWND_TOP = HWND(static_cast<std::uint16_t>(0));
const HWND HWND_BOTTOM = HWND(static_cast<std::uint16_t>(1));
constexpr UINT SWP_NOSIZE = 0x0001;      // keep the size
constexpr UINT SWP_NOMOVE = 0x0002;      // keep the position
constexpr UINT SWP_NOZORDER = 0x0004;    // keep the stacking order
constexpr UINT SWP_NOREDRAW = 0x0008;    // accepted; uncovered parts are repainted anyway
constexpr UINT SWP_NOACTIVATE = 0x0010;  // a top-level window is not made active
constexpr UINT SWP_SHOWWINDOW = 0x0040;  // show the window after the change
constexpr UINT SWP_HIDEWINDOW = 0x0080;  // hide it
// Moves, sizes, restacks, shows or hides a window in one call: insertAfter
// is HWND_TOP, HWND_BOTTOM or a sibling to go just below. FALSE for a stale
// handle, the desktop window, or an insertAfter that is not a sibling.
BOOL SetWindowPos(HWND window, HWND insertAfter, INT x, INT y, INT width, INT height, UINT flags);
// Corvex: the smallest and largest size a top-level window may be given by
// a drag of its frame or by the host's window manager, frame included (what
// Windows' WM_GETMINMAXINFO answers as the tracking sizes). A side of 0 or
// less has no limit of its own: the system's minimum (SM_CXMINTRACK,
// SM_CYMINTRACK) holds, and no maximum. The program calls it when it works
// its limits out, again when they change; moves and sizes the program makes
// itself are not held to them. FALSE for a stale handle or a child window.
BOOL CorvexSetSizeLimits(HWND window, INT minWidth, INT minHeight, INT maxWidth, INT maxHeight);
void SetWindowText(HWND window, LPCSTR text);
INT GetWindowText(HWND window, LPSTR buffer, INT size);
// The window's rectangle on the screen, frame included. FALSE for a stale handle.
BOOL GetWindowRect(HWND window, LPRECT rect);
// The client area: (0, 0, width, height).
BOOL GetClientRect(HWND window, LPRECT rect);
// The parent of a child window; null for a top-level window or a stale handle.
HWND GetParent(HWND window);
// TRUE when child is a descendant of parent (not parent itself).
BOOL IsChild(HWND parent, HWND child);
HWND GetDesktopWindow();
// The deepest visible window under a screen point: hidden windows and those
// below another top-level window there are passed over; the desktop when no
// other window is there.
HWND WindowFromPoint(POINT point);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
HWND GetFocus();
// Gives window the keyboard focus (activating its top-level window first).
// Returns the window that had it. Null makes keys go to the active window.
HWND SetFocus(HWND window);
void ScreenToClient(HWND window, LPPOINT point);
void ClientToScreen(HWND window, LPPOINT point);

// Messages.

// Waits for a message matching window (null for any, including no window)
// and the range first..last (both 0 for all) and removes it. FALSE for
// WM_QUIT, TRUE for anything else.
BOOL GetMessage(LPMSG message, HWND window, UINT first, UINT last);
// As GetMessage without waiting: FALSE when nothing matches, after letting
// the display take in input (unless PM_NOYIELD). PM_REMOVE takes the message
// out of the queue.
BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT flags);
// Queues a message. FALSE when the queue is full or the window is stale;
// null posts a message for no window.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure now. 0 for a stale window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the next read that finds no posted message return WM_QUIT.
void PostQuitMessage(INT exitCode);
// Posts WM_CHAR (or WM_SYSCHAR) after a key-down that makes a character.
// TRUE when it posted one.
BOOL TranslateMessage(const MSG* message);
// Calls the procedure of the message's window (or the timer's procedure).
LRESULT DispatchMessage(const MSG* message);
// The default handling: frames, captions, activation, erasing, cursors.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Painting. Client coordinates throughout.

// Adds rect (null: the whole client area) to the update region; erase asks
// for WM_ERASEBKGND at the next BeginPaint.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
// Paints now when the update region is not empty (sends WM_PAINT).
void UpdateWindow(HWND window);
// The bounds of the update region (all 0 when empty); erase sends
// WM_ERASEBKGND first when erasing is pending. TRUE when not empty.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Starts painting: a device context clipped to the update region met with the
// visible area, WM_ERASEBKGND when erasing is pending, then the window is
// valid. Null for a stale window.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A device context on the client area, clipped to the visible area.
HDC GetDC(HWND window);
INT ReleaseDC(HWND window, HDC dc);
// FillRect is declared with the rest of the drawing in wingdi.h.

// Pointer and keyboard.

BOOL GetCursorPos(LPPOINT point);
// Mouse input goes to window until ReleaseCapture. Returns the window that
// had the capture.
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();
// The key's state at this moment: bit 15 set while it is down, bit 0 when it
// was pressed since the last call. Mouse buttons are VK_LBUTTON, VK_MBUTTON,
// VK_RBUTTON.
INT GetAsyncKeyState(INT virtualKey);
// The key's state as of the last message read: bit 15 down, bit 0 toggled.
INT GetKeyState(INT virtualKey);

// Sounds the bell: the live display's host bell; nothing on the headless
// display. The alert type (MB_OK, MB_ICONHAND, ..., or 0xFFFF for the
// speaker) chooses no other sound here.
void MessageBeep(UINT type);

// Cursors and icons. Planes are 32 x 32, 4 bytes a row, top row first, bit 7
// of a byte the leftmost pixel: AND 1 and XOR 0 is transparent, AND 0 and
// XOR 0 black, AND 0 and XOR 1 white, AND 1 and XOR 1 inverts.

// Shows cursor (null: none) and returns the one shown before.
HCURSOR SetCursor(HCURSOR cursor);
// A stock cursor (IDC_*) with a null instance; null for any other.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Null for a size other than 1 to 32 or null planes.
HCURSOR CreateCursor(HINSTANCE instance, INT hotX, INT hotY, INT width, INT height,
                     const void* andPlane, const void* xorPlane);
// FALSE for a stock cursor (they are never destroyed) and stale handles.
BOOL DestroyCursor(HCURSOR cursor);
// Monochrome icons only (one plane, one bit a pixel); null otherwise.
HICON CreateIcon(HINSTANCE instance, INT width, INT height, BYTE planes, BYTE bitsPerPixel,
                 const void* andPlane, const void* xorPlane);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
// Programs here have no resources: null for any name with an instance.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// The clipboard. One window at a time has it open; the window that empties
// it becomes its owner. Data is handed over in global memory blocks
// (GlobalAlloc), which then belong to the clipboard: the program neither
// frees nor changes them, and a handle from GetClipboardData is good until
// the clipboard is closed or emptied.
//
// Text formats end at their first NUL (or the block's end) and have CR-LF
// line ends. Setting any of the three text formats offers the others too,
// converted when asked for (as Windows makes CF_OEMTEXT from CF_TEXT): a
// character the target code page lacks becomes '?', and so does each byte of
// a CF_UTF8TEXT that begins no whole UTF-8 character. The five bytes code
// page 1252 leaves undefined stand for U+0081, U+008D, U+008F, U+0090 and
// U+009D, so that CF_TEXT comes back byte for byte.
//
// The clipboard is the host's: CLIPBOARD of the X server live (a text other
// programs paste, and theirs pasted here), a store of the process headless.
// The host's texts have LF line ends, which become CR-LF here and back.
constexpr UINT CF_TEXT = 1;           // code page 1252
constexpr UINT CF_OEMTEXT = 7;        // code page 437
constexpr UINT CF_UTF8TEXT = 0x0100;  // Corvex: UTF-8, as later Windows' CF_UNICODETEXT is UTF-16

// Opens the clipboard for window (null: for the task, as later Windows
// allows). FALSE when another window has it (or the primary selection)
// open, or for a stale window; TRUE again for the window that has it open.
BOOL OpenClipboard(HWND window);
// Corvex: opens the primary selection instead, the text X programs offer
// for what was last selected and paste with the middle button (or
// Shift-Insert). Every other clipboard call then acts on it until
// CloseClipboard, with the same rules; only one of the two is open at a time.
BOOL CorvexOpenPrimary(HWND window);
// Closes what is open; the host is offered the text set since it was opened.
// FALSE when nothing is open.
BOOL CloseClipboard();
// Frees what the clipboard holds (its owner gets WM_DESTROYCLIPBOARD) and
// makes the window that opened it the owner. FALSE when it is not open.
BOOL EmptyClipboard();
// Puts data in a format, replacing what that format held; returns data.
// Null, nothing changed, when the clipboard is not open, for a format of 0,
// or for a null or stale block: a null block (delayed rendering, answered
// with WM_RENDERFORMAT) is not offered, since a toolkit window answers no
// sent message in place.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// The data of a format, made from another text format (or read from the
// host) when needed; null when the clipboard is not open or nothing gives
// that format.
HGLOBAL GetClipboardData(UINT format);
// Whether a format can be had (the clipboard need not be open). For a text
// format while another program holds the host's clipboard: whether it holds
// it at all, since asking what it offers would wait for its answer.
BOOL IsClipboardFormatAvailable(UINT format);
// The formats there are (the text formats counted as all three), and each
// in turn: 0 gives the first, the last gives 0.
INT CountClipboardFormats();
UINT EnumClipboardFormats(UINT format);
// The window that last emptied it; null when another program (or none)
// holds it, or that window is gone.
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

// Timers and metrics.

// Makes WM_TIMER for window every elapse milliseconds (at least 1) on the
// platform's clock. An id already in use for the window is restarted.
// Returns id (or a new id for a null window), 0 on failure.
UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT id);
INT GetSystemMetrics(INT index);

#endif
