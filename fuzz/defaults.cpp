// Fuzzes the defaults-file reader: each input is written to a file and loaded
// through the DOS file services into a fresh property store, so both the
// gathering of logical lines and the line parser see it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "core/Diagnostics.h"
#include "core/PropertyStore.h"

namespace {

void Discard(const char*) {}

struct Scratch {
    std::filesystem::path host;
    std::string dos;  // the same file through the default drive map C=/

    Scratch() {
        host = std::filesystem::temp_directory_path() /
               ("corvex-fuzz-defaults-" + std::to_string(std::random_device{}()) + ".qk");
        dos = "C:" + host.string();
        for (char& c : dos) {
            if (c == '/') {
                c = '\\';
            }
        }
        SetDiagnosticHook(Discard);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove(host, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    std::FILE* file = std::fopen(scratch.host.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    PropertyStore store;
    store.LoadFile(scratch.dos.c_str());
    // The parser on its own, as one logical line, without the reader's limit.
    store.ParseLine(reinterpret_cast<const char*>(data), size, 1);
    store.FindProperty("a");
    return 0;
}
