// The screen set-up of a Desktop and the screen units.
#include "shell/ScreenSetup.h"

#include "core/Desktop.h"
#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "graphics/Round.h"
#include "shell/DisplayConnection.h"
#include "shell/Entry.h"
#include "shell/Surface.h"
#include "windows.h"
#include "wingdi.h"

namespace {

// Connects a Desktop to the physical screen and keeps the pixel densities that the whole process
// shares. SetUpScreen makes the display connection current, then measures the screen through it
// and fills in the desktop's surface and extent. The first call also replaces the fallback
// densities, which later desktops leave unchanged.
constexpr double millimetresPerCentimetre = 10.0;
constexpr double millimetresPerInch = 25.4;

// A width of 0 mm selects the fallback: 96 pixels per inch and, from 96 * 10 / 25.4 = 37.8, 38 per
// centimetre.
ScreenUnits screenUnits = ComputeScreenUnits(0, 0);
bool screenUnitsFixed = false;

}  // namespace

ScreenUnits ComputeScreenUnits(std::int16_t widthPixels, std::int16_t widthMillimetres) {
    if (widthMillimetres <= 0) {
        return ScreenUnits{
            Round(fallbackPixelsPerInch * millimetresPerCentimetre / millimetresPerInch),
            fallbackPixelsPerInch};
    }
    // The cast keeps the fraction that integer division would drop. 1920 pixels over 480 mm are 4
    // per millimetre, giving 40 per centimetre and 102 (from 101.6) per inch.
    const double perMillimetre = static_cast<double>(widthPixels) / widthMillimetres;
    return ScreenUnits{Round(perMillimetre * millimetresPerCentimetre),
                       Round(perMillimetre * millimetresPerInch)};
}

std::int16_t PixelsPerCentimetre() {
    return screenUnits.pixelsPerCentimetre;
}

std::int16_t PixelsPerInch() {
    return screenUnits.pixelsPerInch;
}

void SetUpScreen(Desktop* desktop) {
    auto* display = new DisplayConnection;
    desktop->display = display;
    display->SetInstances(EntryInstance(), EntryPreviousInstance());
    const HWND desktopWindow = GetDesktopWindow();
    display->SetDesktopWindow(desktopWindow);
    DisplayConnection::SetCurrent(display);
    display->CreateWindowMap();
    display->AddWindow(desktopWindow, desktop);

    const HDC screen = display->ScreenDC();
    const std::int16_t width = GetDeviceCaps(screen, HORZRES);
    const std::int16_t height = GetDeviceCaps(screen, VERTRES);
    // Surface's destructor spares the desktop window and its map entry, so the entry added above
    // survives.
    delete desktop->surface;
    desktop->surface = new Surface(desktopWindow);
    desktop->surface->SetSize(width, height);
    desktop->surface->SetState(Surface::Mapped);
    // xmax and ymax are the last valid coordinates, so a width of 1920 gives 1919.
    desktop->xmax = static_cast<std::int16_t>(width - 1);
    desktop->ymax = static_cast<std::int16_t>(height - 1);

    if (!screenUnitsFixed) {
        screenUnits = ComputeScreenUnits(width, GetDeviceCaps(screen, HORZSIZE));
        screenUnitsFixed = true;
    }

    CreatePredefinedColors();
    CreateStandardFont();
    if (defaultDrawContext == nullptr) {
        defaultDrawContext = new DrawContext;
        defaultDrawContext->Reference();
    }
}

const char* DisplayDefaultsText() {
    return nullptr;
}
