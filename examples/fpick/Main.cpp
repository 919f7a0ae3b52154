// The fpick program: one file chooser as the application's main window, run
// once or, in static mode, again after every accepted name until the user
// cancels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FileChooserDialog.h"
#include "core/Desktop.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Entry.h"

namespace {

const DefaultEntry programDefaults[] = {
    {"fpick*caption", "Please select a file:"},
    {"fpick*subcaption", ""},
    {"fpick*rows", "10"},
    {"fpick*cols", "24"},
    {"fpick*accept", " Open "},
    {"fpick*static", "true"},
    {nullptr, nullptr},
};

const OptionEntry programOptions[] = {
    {"-caption", "fpick*caption", ValueNext, nullptr},
    {"-subcaption", "fpick*subcaption", ValueNext, nullptr},
    {"-rows", "fpick*rows", ValueNext, nullptr},
    {"-cols", "fpick*cols", ValueNext, nullptr},
    {"-accept", "fpick*accept", ValueNext, nullptr},
    {"-static", "fpick*static", FixedValue, "true"},
    {nullptr, nullptr, 0, nullptr},
};

constexpr std::int16_t centred = 4;  // the dialog's placement, Alignment Center
// A count read from a property: at least 1, and no more than fits the
// screen's pixels (screenPixels that way) at unit pixels a row or column, so
// that the dialog's window, held to the screen, still shows the list whole.
std::int16_t CountFrom(const char* text, std::int16_t unit, std::int32_t screenPixels) {
    const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
    const long most = std::max<long>(1, screenPixels / (unit > 0 ? unit : 1));
    if (value < 1) {
        return 1;
    }
    return static_cast<std::int16_t>(value < most ? value : most);
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    auto* desktop = new Desktop("fpick", programDefaults, programOptions, argc, argv);
    const char* directory = argc == 2 ? argv[1] : "~";

    const char* staticValue = desktop->FindProperty("static");
    const bool staticMode = staticValue != nullptr && std::strcmp(staticValue, "true") == 0;
    const char* accept = desktop->FindProperty("accept");
    // The list is sized in the Desktop's font until it is configured, which
    // the lists of any other font share as a bound well enough.
    std::int16_t rowUnit = 1;
    std::int16_t columnUnit = 1;
    if (desktop->drawContext != nullptr && desktop->drawContext->GetFont() != nullptr) {
        rowUnit = desktop->drawContext->GetFont()->Height();
        columnUnit = desktop->drawContext->GetFont()->Width("n");
    }
    const std::int16_t columns =
        CountFrom(desktop->FindProperty("cols"), columnUnit, desktop->xmax + 1);
    const std::int16_t rows = CountFrom(desktop->FindProperty("rows"), rowUnit, desktop->ymax + 1);
    const char* subcaption = desktop->FindProperty("subcaption");
    const char* caption = desktop->FindProperty("caption");

    auto* chooser =
        new FileChooserDialog(caption, subcaption, directory, rows, columns, accept, centred);
    chooser->SetTitle("Corvex file chooser");
    chooser->SetIconName("fpick");
    desktop->InsertMain(chooser);
    chooser->SelectFileName();

    std::int16_t accepted = 0;
    do {
        accepted = chooser->RunUntilChosen();
        if (accepted != 0) {
            // The name is only held: the program writes nothing.
            static_cast<void>(chooser->ChosenText());
        }
    } while (staticMode && accepted != 0);

    desktop->Remove(chooser);
    delete chooser;
    delete desktop;
    return accepted != 0 ? 0 : 1;
}
