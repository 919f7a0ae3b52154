// Fuzzes the defaults-file reader: each input is written to a file and loaded
// through the DOS file services into a fresh property store, so both the
// gathering of logical lines and the line parser see it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ScratchFolder.h"
#include "core/Diagnostics.h"
#include "core/PropertyStore.h"

namespace {

void Discard(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch("defaults");
    static const std::string dos = scratch.Dos("defaults.qk");
    SetDiagnosticHook(Discard);
    std::FILE* file = std::fopen(scratch.Host("defaults.qk").c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    PropertyStore store;
    store.LoadFile(dos.c_str());
    // The parser on its own, as one logical line, without the reader's limit.
    store.ParseLine(reinterpret_cast<const char*>(data), size, 1);
    store.FindProperty("a");
    return 0;
}
