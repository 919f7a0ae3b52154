// The fpick program: one file chooser as the application's main window, run
// once or, in static mode, again after every accepted name until the user
// cancels. Each accepted name is printed, so that a shell script can use it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DirectoryList.h"
#include "FileChooserDialog.h"
#include "PathHelpers.h"
#include "core/Alignment.h"
#include "core/Desktop.h"
#include "core/OptionEntry.h"
#include "core/SizeSpec.h"
#include "dos.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Entry.h"
#include "shell/Surface.h"
#include "text/StringEditor.h"
#include "winuser.h"

namespace {

const DefaultEntry programDefaults[] = {
    {"fpick*caption", "Please select a file:"},
    {"fpick*subcaption", ""},
    {"fpick*rows", "10"},
    {"fpick*cols", "24"},
    {"fpick*accept", " Open "},
    {"fpick*static", "true"},
    {"fpick*dos", "false"},
    {"fpick*new", "false"},
    {"fpick*all", "false"},
    {"fpick*null", "false"},
    {"fpick*filter", ""},
    {nullptr, nullptr},
};

const OptionEntry programOptions[] = {
    {"-caption", "fpick*caption", ValueNext, nullptr},
    {"-subcaption", "fpick*subcaption", ValueNext, nullptr},
    {"-rows", "fpick*rows", ValueNext, nullptr},
    {"-cols", "fpick*cols", ValueNext, nullptr},
    {"-accept", "fpick*accept", ValueNext, nullptr},
    {"-static", "fpick*static", FixedValue, "true"},
    {"-dos", "fpick*dos", FixedValue, "true"},
    {"-new", "fpick*new", FixedValue, "true"},
    {"-all", "fpick*all", FixedValue, "true"},
    {"-null", "fpick*null", FixedValue, "true"},
    {"-filter", "fpick*filter", ValueNext, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// Exit codes a script reads.
enum ExitCode : int {
    Chosen = 0,      // at least one file was accepted
    NoneChosen = 1,  // cancelled before any
    BadUsage = 2,    // an unknown option, a missing value, or output that cannot be written
};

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

bool IsOn(const char* value) {
    return value != nullptr && std::strcmp(value, "true") == 0;
}

// The starting directory as the chooser takes it. A host path (from '/') goes
// through the drive map; a relative one starts from the current directory,
// so that a name that does not exist leads to the nearest folder that does.
std::string StartPath(const char* argument) {
    if (argument == nullptr) {
        return "~";
    }
    if (argument[0] == '/') {
        std::string dos(static_cast<std::size_t>(_MAX_PATH), '\0');
        if (_dos_fromhost(argument, &dos[0], _MAX_PATH) != nullptr) {
            dos.resize(std::strlen(dos.c_str()));
            return dos;
        }
        return argument;
    }
    if (argument[0] != '~' && argument[0] != '\0' && IsRelativePath(argument)) {
        return std::string("~\\") + argument;
    }
    return argument;
}

// The accepted path on standard output, ended by a line break (or, asked
// for, a null byte): the host's bytes, or the DOS form when asked. False
// when it cannot be written (or has no host form).
bool Print(const char* chosen, bool dosForm, bool nullEnds) {
    std::string line;
    if (dosForm) {
        line = chosen;
    } else {
        std::string host(static_cast<std::size_t>(_MAX_PATH), '\0');
        if (_dos_tohost(chosen, &host[0], _MAX_PATH) == nullptr) {
            return false;
        }
        line.assign(host.c_str());
    }
    line += nullEnds ? '\0' : '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
    return std::fflush(stdout) == 0 && written;
}

// Shrinks the list until the chooser's window fits the screen: a request for
// many rows, or a wide font, would push the buttons off it.
void FitToScreen(FileChooserDialog* chooser) {
    DirectoryList* list = chooser->GetDirectoryList();
    if (chooser->surface == nullptr || list == nullptr || list->LineHeight() <= 0 ||
        list->CharWidth() <= 0) {
        return;
    }
    RECT window{};
    RECT client{};
    const HWND handle = chooser->surface->Handle();
    if (GetWindowRect(handle, &window) == FALSE || GetClientRect(handle, &client) == FALSE) {
        return;
    }
    const std::int32_t frameWidth = (window.right - window.left) - (client.right - client.left);
    const std::int32_t frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    const std::int32_t overWidth =
        chooser->naturalSize->width + frameWidth - GetSystemMetrics(SM_CXSCREEN);
    const std::int32_t overHeight =
        chooser->naturalSize->height + frameHeight - GetSystemMetrics(SM_CYSCREEN);
    std::int32_t rows = list->Rows();
    std::int32_t columns = list->Columns();
    if (overHeight > 0) {
        rows -= (overHeight + list->LineHeight() - 1) / list->LineHeight();
    }
    if (overWidth > 0) {
        columns -= (overWidth + list->CharWidth() - 1) / list->CharWidth();
    }
    if (rows != list->Rows() || columns != list->Columns()) {
        list->SetCounts(static_cast<std::int16_t>(rows < 1 ? 1 : rows),
                        static_cast<std::int16_t>(columns < 1 ? 1 : columns));
    }
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    // 1 tells a script that nothing was chosen, so a usage error says 2.
    SetCommandLineFailureCode(BadUsage);
    auto* desktop = new Desktop("fpick", programDefaults, programOptions, argc, argv);
    for (std::int16_t i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            FailCommandLine("fpick: unknown option '%s'", argv[i]);
        }
    }
    const std::string start = StartPath(argc == 2 ? argv[1] : nullptr);

    const bool staticMode = IsOn(desktop->FindProperty("static"));
    const bool dosForm = IsOn(desktop->FindProperty("dos"));
    const bool nullEnds = IsOn(desktop->FindProperty("null"));
    ListingOptions listing;
    listing.showHidden = IsOn(desktop->FindProperty("all"));
    const char* filter = desktop->FindProperty("filter");
    listing.filter = filter != nullptr ? filter : "";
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
    const char* subcaptionValue = desktop->FindProperty("subcaption");
    std::string subcaption = subcaptionValue != nullptr ? subcaptionValue : "";
    if (!listing.filter.empty()) {
        subcaption += subcaption.empty() ? "Files: " : "  Files: ";
        subcaption += listing.filter;
    }
    const char* caption = desktop->FindProperty("caption");

    auto* chooser = new FileChooserDialog(caption, subcaption.c_str(), start.c_str(), rows, columns,
                                          accept, Center, listing);
    chooser->SetNewNamesAllowed(IsOn(desktop->FindProperty("new")));
    // One name a line cannot hold a name with a line break: a script would
    // read two names. Such a name is printed only when names end in nulls.
    if (!nullEnds) {
        chooser->RefuseLineBreaks("a line break in the name, printed only with -null");
    }
    chooser->SetTitle("Corvex file chooser");
    chooser->SetIconName("fpick");
    // A start that names a file puts it in the field, ready to accept.
    const std::string startFile = NormalizePath(start.c_str());
    if (chooser->Notice().empty() && _dos_status(startFile.c_str()) == 0 &&
        !IsDirectoryPath(startFile.c_str())) {
        chooser->SetPath(startFile);
    }
    desktop->InsertMain(chooser);
    FitToScreen(chooser);
    chooser->SelectFileName();

    bool any = false;
    bool printed = true;
    std::int16_t accepted = 0;
    do {
        accepted = chooser->RunUntilChosen();
        if (accepted != 0) {
            any = true;
            printed = Print(chooser->ChosenText(), dosForm, nullEnds) && printed;
        }
    } while (staticMode && accepted != 0);

    desktop->Remove(chooser);
    delete chooser;
    delete desktop;
    if (!printed) {
        std::fputs("fpick: the chosen name could not be written\n", stderr);
    }
    // The entry ends every task with 0, so the code a script reads is given
    // here, once everything is taken down.
    std::exit(!printed ? BadUsage : any ? Chosen : NoneChosen);
}
