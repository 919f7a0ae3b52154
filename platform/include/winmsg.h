// The window messages the platform knows, with the meaning of their wParam and
// lParam, in one place. "Sent" messages reach the window procedure directly,
// inside the call that causes them; "posted" and "input" ones wait in the
// queues and are read with GetMessage or PeekMessage.
#ifndef CORVEX_PLATFORM_WINMSG_H
#define CORVEX_PLATFORM_WINMSG_H

#include "wintypes.h"

// Pointers do not fit a 32-bit LPARAM in this 64-bit process, so the few
// messages whose lParam is an address in Windows 3.x carry 0 here; that is
// said at each of them.

constexpr UINT WM_NULL = 0x0000;  // nothing; both parameters 0
// Sent by CreateWindow before it returns. wParam 0; lParam 0 (no
// CREATESTRUCT). A result of -1 makes CreateWindow destroy the window and
// return null.
constexpr UINT WM_CREATE = 0x0001;
// Sent by DestroyWindow, to the window before its children. Both 0.
constexpr UINT WM_DESTROY = 0x0002;
// Sent when the client area's origin changed (creation, MoveWindow, a drag of
// the caption). lParam: x low word, y high word, in the parent's client
// coordinates, or on the screen for a top-level window.
constexpr UINT WM_MOVE = 0x0003;
// Sent when the client area's size changed, or the window was minimized or
// restored. wParam SIZE_*; lParam: width low word, height high word.
constexpr UINT WM_SIZE = 0x0005;
// Sent to the top-level window losing (WA_INACTIVE) and then the one gaining
// activation (WA_ACTIVE, WA_CLICKACTIVE when a click did it). lParam: low word
// the other window, high word non-zero when this one is minimized.
// DefWindowProc gives a window that becomes active the focus.
constexpr UINT WM_ACTIVATE = 0x0006;
// Sent to the window that got the focus. wParam: the window that lost it or 0.
constexpr UINT WM_SETFOCUS = 0x0007;
// Sent to the window losing the focus, before WM_SETFOCUS. wParam: the window
// that gets it or 0.
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;        // not sent: SetWindowText stores the text itself
constexpr UINT WM_GETTEXT = 0x000D;        // not sent
constexpr UINT WM_GETTEXTLENGTH = 0x000E;  // not sent
// Made by GetMessage and PeekMessage while a window's update region is not
// empty, after posted messages and input. Both 0. BeginPaint validates.
constexpr UINT WM_PAINT = 0x000F;
// Never made by the platform: its frames offer no Close. Both 0.
constexpr UINT WM_CLOSE = 0x0010;
// Returned by GetMessage (as FALSE) after PostQuitMessage once the posted
// messages before it are read. wParam: the exit code; lParam 0; no window.
constexpr UINT WM_QUIT = 0x0012;
// Sent by BeginPaint when the update region needs erasing. wParam: the device
// context of the paint (HDC value); lParam 0. Result non-zero when erased;
// DefWindowProc fills the update region with the class brush.
constexpr UINT WM_ERASEBKGND = 0x0014;
// Sent by ShowWindow before the window becomes visible (wParam TRUE) or hidden
// (wParam FALSE). lParam 0.
constexpr UINT WM_SHOWWINDOW = 0x0018;
// Not sent: when the pointer moves, the platform shows the class cursor in
// the client area (when the class has one) and the arrow or a sizing cursor
// on the frame, as DefWindowProc would. wParam: the window under the pointer;
// lParam: hit code low word, mouse message high word.
constexpr UINT WM_SETCURSOR = 0x0020;
// Not sent: the platform routes input with DefWindowProc's answer, which a
// program may still ask for. lParam: x low, y high, screen coordinates.
// Result HT*.
constexpr UINT WM_NCHITTEST = 0x0084;

// Non-client mouse input, for the frame and caption of a top-level window.
// wParam: the hit code (HT*); lParam: x low, y high, screen coordinates.
// DefWindowProc moves, sizes, minimizes and restores from these.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;  // made for a minimized window's icon only
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;  // never made
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;  // never made

// Keyboard input, to the focus window (to the active window as WM_SYS* when
// nothing has the focus or Alt is held). WM_KEYDOWN, WM_KEYUP: wParam the
// virtual-key code (VK_*); lParam: repeat count low word (1), scan code bits
// 16-23, bit 29 Alt held, bit 30 key was down before, bit 31 key released.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
// Posted by TranslateMessage after a WM_KEYDOWN that makes a character.
// wParam: the ANSI character; lParam: that of the key-down.
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;  // never made: the US layout has no dead keys
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
// Posted by TranslateMessage after a WM_SYSKEYDOWN that makes a character.
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSDEADCHAR = 0x0107;  // never made
constexpr UINT WM_KEYLAST = 0x0108;
// Posted by TranslateMessage instead of WM_CHAR after a WM_KEYDOWN whose
// character code page 1252 does not hold (a Cyrillic or Greek letter, an
// emoji): lParam the character's Unicode code point, wParam 0. Later Windows
// gives the code point in wParam; WPARAM is 16 bits here, so it is in lParam.
// DefWindowProc ignores it. A character of code page 1252 always comes as
// WM_CHAR, so a program that knows nothing of this message misses only
// characters it could not hold.
constexpr UINT WM_UNICHAR = 0x0109;

// Sent by DefWindowProc for the commands of the frame. wParam SC_*; lParam:
// the pointer, x low and y high, screen coordinates, when a click chose it.
constexpr UINT WM_SYSCOMMAND = 0x0112;
// Made by GetMessage and PeekMessage when a timer is due, after everything
// else; once per timer however late. wParam: the timer id; lParam: non-zero
// when the timer has a procedure, which DispatchMessage calls.
constexpr UINT WM_TIMER = 0x0113;

// Client mouse input, to the capture window or else the deepest visible
// enabled window under the pointer. wParam: MK_* of the moment of the event;
// lParam: x low, y high, client coordinates of the receiving window (they may
// be negative, as 16-bit values, under capture). Consecutive moves with
// nothing between them coalesce into the last. No double clicks are made for
// classes without CS_DBLCLKS.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSELAST = 0x0209;

// A turn of the mouse wheel, as later Windows versions send it, to the
// window under the pointer (the capture window while there is one), never to
// a window of the frame. wParam: the turn as a signed 16-bit value,
// WHEEL_DELTA a notch, positive away from the user (up or, for
// WM_MOUSEHWHEEL, right); a 16-bit wParam has no room for the MK_* flags
// that later Windows puts beside it, so GetKeyState tells the modifiers.
// lParam: x low, y high, the pointer's screen coordinates. Outside
// WM_MOUSEFIRST..WM_MOUSELAST, as Windows 3.x programs know that range.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr int WHEEL_DELTA = 120;

// Palette messages exist for programs that handle them; the true-colour screen
// never makes them.
// Sent to the clipboard's owner when the clipboard is emptied (by any
// program, another program's copy included): what it put there is gone.
constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTEISCHANGING = 0x0310;
constexpr UINT WM_PALETTECHANGED = 0x0311;  // wParam: the window that realized its palette

// The first number free for a program's own messages; the platform never
// makes or interprets messages from here on.
constexpr UINT WM_USER = 0x0400;

// WM_SIZE wParam.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE wParam.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND wParam (the low four bits are the platform's own).
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;  // never made
constexpr WPARAM SC_RESTORE = 0xF120;

// Hit codes: WM_NCHITTEST results and the wParam of WM_NC* mouse messages.
constexpr INT HTERROR = -2;
constexpr INT HTTRANSPARENT = -1;
constexpr INT HTNOWHERE = 0;
constexpr INT HTCLIENT = 1;
constexpr INT HTCAPTION = 2;
constexpr INT HTSYSMENU = 3;
constexpr INT HTGROWBOX = 4;
constexpr INT HTSIZE = 4;
constexpr INT HTMENU = 5;
constexpr INT HTHSCROLL = 6;
constexpr INT HTVSCROLL = 7;
constexpr INT HTREDUCE = 8;  // the minimize box
constexpr INT HTMINBUTTON = 8;
constexpr INT HTZOOM = 9;  // the maximize box
constexpr INT HTMAXBUTTON = 9;
constexpr INT HTLEFT = 10;
constexpr INT HTRIGHT = 11;
constexpr INT HTTOP = 12;
constexpr INT HTTOPLEFT = 13;
constexpr INT HTTOPRIGHT = 14;
constexpr INT HTBOTTOM = 15;
constexpr INT HTBOTTOMLEFT = 16;
constexpr INT HTBOTTOMRIGHT = 17;
constexpr INT HTBORDER = 18;  // a frame that does not size

// Mouse message wParam: buttons and keys held at the moment of the event.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

#endif
