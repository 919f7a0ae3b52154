// A scrolled sheet with both scrollers and every adjuster around it, driven
// by headless scripts. The sheet prints every view it is asked for; keys on
// the panel report what the controls show: r the bars as drawn and the
// highlight flags, c whether each control's pixels equal a fresh full redraw,
// n a small move of the view with a marker inside the bar, g the glyphs as
// pictures, q quit.
//
// Words on the command line set the sheet's extent: origin=X,Y total=W,H
// view=W,H at=X,Y step=X,Y page=X,Y, and length=L (the scrollers' length),
// thickness=T and delay=D (the movers' repeat delay).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls/DownMover.h"
#include "controls/Enlarger.h"
#include "controls/HScroller.h"
#include "controls/LeftMover.h"
#include "controls/Reducer.h"
#include "controls/RightMover.h"
#include "controls/UpMover.h"
#include "controls/VScroller.h"
#include "controls/ViewExtent.h"
#include "core/Container.h"
#include "core/Desktop.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/SizeSpec.h"
#include "graphics/Bitmap.h"
#include "shell/Entry.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"
#include "windows.h"

namespace {

struct Settings {
    int originX = 0, originY = 0;
    int totalW = 1000, totalH = 1000;
    int viewW = 100, viewH = 100;
    int atX = 0, atY = 0;
    int stepX = 16, stepY = 16;
    int pageX = 80, pageY = 80;
    int length = 200;
    int thickness = 0;
    int delay = 3;
};

bool Pair(const char* word, const char* key, int& a, int& b) {
    const std::size_t n = std::strlen(key);
    if (std::strncmp(word, key, n) != 0 || word[n] != '=') {
        return false;
    }
    return std::sscanf(word + n + 1, "%d,%d", &a, &b) == 2;
}

bool One(const char* word, const char* key, int& a) {
    const std::size_t n = std::strlen(key);
    return std::strncmp(word, key, n) == 0 && word[n] == '=' &&
           std::sscanf(word + n + 1, "%d", &a) == 1;
}

std::int16_t I16(int v) {
    return static_cast<std::int16_t>(v);
}

// The scrolled widget: prints each request, then takes it, kept inside the
// whole area where the view fits.
class Sheet : public Widget {
  public:
    explicit Sheet(const Settings& s) : Widget(ButtonFilter, nullptr) {
        SetClassName("Sheet");
        SetInstanceName("sheet");
        viewExtent = new ViewExtent();
        ViewExtent& e = *viewExtent;
        e.InitTotal(I16(s.originX), I16(s.originY), I16(s.totalW), I16(s.totalH));
        e.viewX = I16(s.atX);
        e.viewY = I16(s.atY);
        e.viewWidth = I16(s.viewW);
        e.viewHeight = I16(s.viewH);
        e.stepX = I16(s.stepX);
        e.stepY = I16(s.stepY);
        e.pageX = I16(s.pageX);
        e.pageY = I16(s.pageY);
    }
    ~Sheet() override { Release(viewExtent); }

    void AdjustView(ViewExtent& request) override {
        std::printf("adjust %lld %lld %lld %lld\n", static_cast<long long>(request.viewX),
                    static_cast<long long>(request.viewY),
                    static_cast<long long>(request.viewWidth),
                    static_cast<long long>(request.viewHeight));
        ViewExtent& e = *viewExtent;
        e.viewWidth = request.viewWidth;
        e.viewHeight = request.viewHeight;
        e.viewX = Kept(request.viewX, e.totalX, e.totalWidth, e.viewWidth);
        e.viewY = Kept(request.viewY, e.totalY, e.totalHeight, e.viewHeight);
        e.NotifyObservers();
    }

  private:
    static std::int16_t Kept(int at, int total, int totalSize, int viewSize) {
        if (totalSize <= 0 || viewSize > totalSize) {
            return I16(at);
        }
        return I16(std::clamp(at, total, total + totalSize - viewSize));
    }
};

struct Placed {
    Widget* widget;
    std::int16_t left, bottom, width, height;
};

// Holds its children where they were put, at their given sizes; wants only
// keys, so a release over it reaches no one.
class Panel : public Container {
  public:
    Panel(EventFilter* filter) : Container(filter, nullptr) {
        SetClassName("Panel");
        SetInstanceName("panel");
        SizeSpec sizeSpec;
        sizeSpec.SetRect(400, 300);
        SetNaturalSize(sizeSpec);
    }
    ~Panel() override {
        for (const Placed& p : children) {
            delete p.widget;
        }
    }
    void ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                      std::int16_t& count) override {
        count = static_cast<std::int16_t>(children.size());
        list = count <= capacity ? buffer : new Widget*[children.size()];
        for (std::size_t i = 0; i < children.size(); ++i) {
            list[i] = children[i].widget;
        }
    }
    void PlaceChild(Widget* child, std::int16_t /*placed*/, std::int16_t& /*x*/,
                    std::int16_t& /*y*/) override {
        pending.widget = child;
        children.push_back(pending);
    }
    void Resized() override {
        for (Placed& p : children) {
            // A size of 0 takes the natural size, known once configured.
            const std::int16_t w = p.width != 0 ? p.width : p.widget->naturalSize->width;
            const std::int16_t h = p.height != 0 ? p.height : p.widget->naturalSize->height;
            PlaceWindow(this, p.widget, p.left, p.bottom, I16(p.left + w - 1),
                        I16(p.bottom + h - 1), 1);
        }
    }
    void Add(Widget* child, int x, int y, int width, int height) {
        pending = {child, I16(x), I16(y), I16(width), I16(height)};
        Insert(child);
    }
    void HandleEvent(Event& event) override;

    std::vector<Placed> children;
    Placed pending{};
};

bool quit = false;
Sheet* sheet = nullptr;
HScroller* hscroller = nullptr;
VScroller* vscroller = nullptr;
std::vector<Widget*> adjusters;

// The pixels of a widget's window, bottom row first, so that [u] of a row is
// toolkit x and the row index toolkit y.
std::vector<std::vector<COLORREF>> Pixels(const Widget* w) {
    std::vector<std::vector<COLORREF>> rows;
    if (w->surface == nullptr) {
        return rows;
    }
    const HDC dc = GetDC(w->surface->Handle());
    for (int y = 0; y <= w->ymax; ++y) {
        std::vector<COLORREF> row;
        for (int x = 0; x <= w->xmax; ++x) {
            row.push_back(GetPixel(dc, x, w->ymax - y));
        }
        rows.push_back(row);
    }
    ReleaseDC(w->surface->Handle(), dc);
    return rows;
}

char Letter(COLORREF c) {
    return c == RGB(0, 0, 0) ? '#'
                             : (c == RGB(255, 255, 255) ? '.' : (c == RGB(255, 0, 0) ? 'r' : '?'));
}

// The runs of at least three black pixels along the bar's outline edge: the
// drawn bar, which the trough's isolated dots never make.
std::string DrawnRuns(const Widget* w, bool horizontal) {
    const auto rows = Pixels(w);
    std::string out;
    const int length = horizontal ? w->xmax + 1 : w->ymax + 1;
    int start = -1;
    for (int u = 0; u <= length; ++u) {
        const bool black = u < length && (horizontal ? rows[1][u] : rows[u][1]) == RGB(0, 0, 0);
        if (black && start < 0) {
            start = u;
        } else if (!black && start >= 0) {
            if (u - start >= 3) {
                out += " " + std::to_string(start) + "-" + std::to_string(u - 1);
            }
            start = -1;
        }
    }
    return out.empty() ? " none" : out;
}

void Report() {
    const Scroller::Bar h = hscroller->ComputeBar(*hscroller->view, Scroller::Axis::Horizontal);
    std::printf("h bar %d %d scale %g drawn%s\n", h.position, h.size, hscroller->scale,
                DrawnRuns(hscroller, true).c_str());
    const Scroller::Bar v = vscroller->ComputeBar(*vscroller->view, Scroller::Axis::Vertical);
    std::printf("v bar %d %d scale %g drawn%s\n", v.position, v.size, vscroller->scale,
                DrawnRuns(vscroller, false).c_str());
    const ViewExtent& e = *sheet->viewExtent;
    std::printf("view %lld %lld %lld %lld\n", static_cast<long long>(e.viewX),
                static_cast<long long>(e.viewY), static_cast<long long>(e.viewWidth),
                static_cast<long long>(e.viewHeight));
    for (Widget* a : adjusters) {
        std::printf("%s highlighted %d\n", a->InstanceName(),
                    static_cast<Adjuster*>(a)->highlighted);
    }
}

// Whether the window shows what a full redraw of the widget paints now.
void CheckClean(Widget* w) {
    const auto before = Pixels(w);
    w->RedrawArea(0, 0, w->xmax, w->ymax);
    const auto after = Pixels(w);
    std::string where;
    int count = 0;
    for (std::size_t y = 0; y < before.size(); ++y) {
        for (std::size_t x = 0; x < before[y].size(); ++x) {
            if (before[y][x] != after[y][x] && count++ < 4) {
                where += " " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    if (count == 0) {
        std::printf("%s clean\n", w->InstanceName());
    } else {
        std::printf("%s differs%s\n", w->InstanceName(), where.c_str());
    }
}

// Puts a red pixel in the middle of the horizontal bar, then moves the view
// by what moves the bar 3 pixels right, as the sheet itself would.
void Nudge() {
    const Scroller::Bar bar = hscroller->ComputeBar(*hscroller->view, Scroller::Axis::Horizontal);
    const int u = bar.position + bar.size / 2;
    const int v = hscroller->ymax / 2;
    const HDC dc = GetDC(hscroller->surface->Handle());
    SetPixel(dc, u, hscroller->ymax - v, RGB(255, 0, 0));
    ReleaseDC(hscroller->surface->Handle(), dc);
    ViewExtent& e = *sheet->viewExtent;
    e.viewX = I16(e.viewX + static_cast<int>(3 / hscroller->scale + 0.5));
    e.NotifyObservers();
    const auto rows = Pixels(hscroller);
    std::printf("marker at %d,%d %s\n", u, v,
                rows[v][u] == RGB(255, 0, 0) ? "kept" : "painted over");
}

// The window painted red, then the glyph drawn: '#' the glyph, '.' the
// mask's background, 'r' outside the mask; top row first.
void Glyph(Adjuster* a) {
    const HDC dc = GetDC(a->surface->Handle());
    RECT all{0, 0, I16(a->xmax + 1), I16(a->ymax + 1)};
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(a->surface->Handle(), dc);
    a->RedrawArea(0, 0, a->xmax, a->ymax);
    const auto rows = Pixels(a);
    std::printf("glyph %s\n", a->InstanceName());
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        std::string line;
        for (COLORREF c : *r) {
            line += Letter(c);
        }
        std::printf("%s\n", line.c_str());
    }
    a->DrawWhole();
}

void Panel::HandleEvent(Event& event) {
    if (event.kind != Key) {
        return;
    }
    switch (event.code) {
        case 'q':
            quit = true;
            break;
        case 'r':
            Report();
            break;
        case 'c':
            CheckClean(hscroller);
            CheckClean(vscroller);
            for (Widget* a : adjusters) {
                CheckClean(a);
            }
            break;
        case 'n':
            Nudge();
            break;
        case 'g':
            for (Widget* a : adjusters) {
                if (std::strcmp(a->InstanceName(), "up") == 0 ||
                    std::strcmp(a->InstanceName(), "small") == 0) {
                    Glyph(static_cast<Adjuster*>(a));
                }
            }
            break;
        default:
            break;
    }
    std::fflush(stdout);
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    Desktop desktop("Scrollers", argc, argv);
    Settings s;
    for (std::int16_t i = 1; i < argc; ++i) {
        const char* w = argv[i];
        if (!(Pair(w, "origin", s.originX, s.originY) || Pair(w, "total", s.totalW, s.totalH) ||
              Pair(w, "view", s.viewW, s.viewH) || Pair(w, "at", s.atX, s.atY) ||
              Pair(w, "step", s.stepX, s.stepY) || Pair(w, "page", s.pageX, s.pageY) ||
              One(w, "length", s.length) || One(w, "thickness", s.thickness) ||
              One(w, "delay", s.delay))) {
            std::fprintf(stderr, "unknown word '%s'\n", w);
            return 1;
        }
    }
    auto* keys = new EventFilter();
    keys->Accept(Key);
    auto* panel = new Panel(keys);
    Release(keys);
    sheet = new Sheet(s);
    hscroller = new HScroller("h", sheet, I16(s.thickness));
    vscroller = new VScroller("v", sheet, I16(s.thickness));
    const auto delay = I16(s.delay);
    struct {
        Adjuster* adjuster;
        int left, bottom, width, height;
    } const placed[] = {
        {new LeftMover("left", sheet, delay), 270, 60, 0, 0},
        {new RightMover("right", sheet, delay), 290, 60, 0, 0},
        {new UpMover("up", sheet, delay), 310, 60, 0, 0},
        {new DownMover("down", sheet, delay), 330, 60, 0, 0},
        {new UpMover("small", sheet, delay), 350, 60, 7, 7},
        {new Enlarger("enlarger", sheet), 270, 120, 0, 0},
        {new Reducer("reducer", sheet), 310, 120, 0, 0},
    };
    panel->Add(sheet, 20, 60, 200, 200);
    panel->Add(hscroller, 20, 30, s.length, 0);
    panel->Add(vscroller, 230, 60, 0, s.length);
    for (const auto& p : placed) {
        panel->Add(p.adjuster, p.left, p.bottom, p.width, p.height);
        adjusters.push_back(p.adjuster);
    }
    desktop.InsertFloating(panel);
    std::printf("shared glyphs %s\n", static_cast<Adjuster*>(adjusters[2])->plainGlyph ==
                                              static_cast<Adjuster*>(adjusters[4])->plainGlyph
                                          ? "yes"
                                          : "no");
    std::printf("sync %d thickness %d\n", hscroller->syncScroll, hscroller->ymax + 1);
    std::printf("ready\n");
    std::fflush(stdout);
    Event event;
    while (!quit) {
        panel->NextEvent(event);
        if (event.target == nullptr) {
            break;
        }
        event.target->HandleEvent(event);
        std::fflush(stdout);
    }
    desktop.Remove(panel);
    delete panel;
    return 0;
}
