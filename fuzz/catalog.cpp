// Fuzzes the five catalog readers: the first byte picks the catalog, the text
// up to the first newline is the requested name and the rest is the file.
// Every result must stay within its buffer and be zero-terminated.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Check.h"
#include "graphics/ColorCatalog.h"
#include "graphics/FontCatalog.h"

namespace {

// The scratch directory that holds the catalog, alone on PATH; the data
// directory is an empty one, so that no shipped file is read instead. The
// current directory is left alone: libFuzzer reads its corpus through it.
std::string workDirectory;

bool Prepare() {
    char work[] = "/tmp/corvex-fuzz-catalog-XXXXXX";
    char empty[] = "/tmp/corvex-fuzz-empty-XXXXXX";
    if (mkdtemp(work) == nullptr || mkdtemp(empty) == nullptr) {
        return false;
    }
    workDirectory = work;
    setenv("PATH", work, 1);
    setenv("CORVEX_DATA", empty, 1);
    return true;
}

void WriteFile(const char* name, const std::uint8_t* bytes, std::size_t size) {
    std::FILE* out = std::fopen((workDirectory + "/" + name).c_str(), "wb");
    if (out == nullptr) {
        __builtin_trap();
    }
    std::fwrite(bytes, 1, size, out);
    std::fclose(out);
}

bool Terminated(const char* text, std::size_t size) {
    return std::memchr(text, '\0', size) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Prepare();
    if (!ready || size == 0) {
        return 0;
    }
    const int which = data[0] % 5;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    const void* newline = std::memchr(rest, '\n', restSize);
    const std::size_t nameLength =
        newline != nullptr ? std::size_t(static_cast<const std::uint8_t*>(newline) - rest)
                           : restSize;
    const std::string name(reinterpret_cast<const char*>(rest), nameLength);
    const std::uint8_t* file = rest + nameLength + (newline != nullptr ? 1 : 0);
    const std::size_t fileSize = restSize - nameLength - (newline != nullptr ? 1 : 0);

    switch (which) {
        case 0: {
            WriteFile(ColorCatalog::fileName, file, fileSize);
            std::int16_t r = -1, g = -1, b = -1;
            const std::int16_t found = ColorCatalog::LookUpColor(name.c_str(), r, g, b);
            Check(found == 0 || found == 1);
            for (std::int16_t component : {r, g, b}) {
                Check(component >= 0 && component <= 255);
            }
            Check(found == 1 || (r == 0 && g == 0 && b == 0));
            break;
        }
        case 1: {
            WriteFile(FontCatalog::aliasFileName, file, fileSize);
            char buffer[FontCatalog::nameSize];
            const std::size_t length =
                name.size() < sizeof buffer - 1 ? name.size() : sizeof buffer - 1;
            std::memcpy(buffer, name.data(), length);
            buffer[length] = '\0';
            FontCatalog::ApplyFontAlias(buffer);
            Check(Terminated(buffer, sizeof buffer));
            break;
        }
        case 2:
        case 3: {
            if (which == 2) {
                WriteFile(FontCatalog::descriptionFileName, file, fileSize);
            } else {
                // A description of the requested family, so that the typeface
                // file is always consulted.
                const std::string line = "-maker-" + name.substr(0, 60) + "-bold-\n";
                WriteFile(FontCatalog::descriptionFileName,
                          reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
                WriteFile(FontCatalog::typefaceFileName, file, fileSize);
            }
            LOGFONT font;
            if (FontCatalog::DescribeFont(name.c_str(), font) == 1) {
                Check(Terminated(font.lfFaceName, sizeof font.lfFaceName));
                Check(font.lfFaceName[0] != '\0');
                Check(font.lfHeight >= 0);
                Check(font.lfWeight == FW_NORMAL || font.lfWeight == FW_BOLD);
                Check(font.lfPitchAndFamily <= VARIABLE_PITCH);
                Check(font.lfCharSet == ANSI_CHARSET || font.lfCharSet == OEM_CHARSET);
            }
            break;
        }
        default: {
            WriteFile(FontCatalog::fontFileFileName, file, fileSize);
            char fontFile[FontCatalog::fileNameSize];
            if (FontCatalog::FindFontFile(name.c_str(), fontFile) == 1) {
                Check(Terminated(fontFile, sizeof fontFile));
                Check(fontFile[0] != '\0');
            }
            break;
        }
    }
    return 0;
}
