// A folder of its own under the system's temporary directory for a fuzz
// target's files, removed with everything in it at the end, and the DOS
// paths of its files through the default drive map C=/.
#ifndef CORVEX_FUZZ_SCRATCHFOLDER_H
#define CORVEX_FUZZ_SCRATCHFOLDER_H

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& target)
        : folder(std::filesystem::temp_directory_path() /
                 ("corvex-fuzz-" + target + "-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The host path of a file in the folder.
    std::filesystem::path Host(const std::string& name) const { return folder / name; }
    // The same file as DOS names it.
    std::string Dos(const std::string& name) const {
        std::string dos = "C:" + Host(name).string();
        for (char& c : dos) {
            if (c == '/') {
                c = '\\';
            }
        }
        return dos;
    }

  private:
    std::filesystem::path folder;
};

#endif
