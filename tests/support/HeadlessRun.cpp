// Program runs for the end-to-end tests: each in a fresh folder, with the
// script written there, its output captured to files and a time limit.
#include "HeadlessRun.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace testsupport {
namespace {

// Quotes a word for the shell: blanks and every other character stay as they are.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
            // added and the quoting reopened: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Removes the folders of a test's runs when the test has passed, so that a
// day of runs does not fill the disk; a failed test keeps its folders for
// reading what its programs wrote.
class RunFolderSweeper : public ::testing::EmptyTestEventListener {
  public:
    static RunFolderSweeper& Installed() {
        static RunFolderSweeper* sweeper = [] {
            auto* made = new RunFolderSweeper;  // the listener list owns it
            ::testing::UnitTest::GetInstance()->listeners().Append(made);
            return made;
        }();
        return *sweeper;
    }
    void Keep(const std::filesystem::path& folder) {
        const std::lock_guard<std::mutex> hold(lock);
        folders.push_back(folder);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::vector<std::filesystem::path> done;
        {
            const std::lock_guard<std::mutex> hold(lock);
            done.swap(folders);
        }
        if (test.result()->Failed()) {
            return;
        }
        for (const auto& folder : done) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

  private:
    std::mutex lock;
    std::vector<std::filesystem::path> folders;
};

}  // namespace

int ScaledSeconds(int seconds) {
    const char* setting = std::getenv("CORVEX_TEST_TIMEOUT_SCALE");
    if (setting == nullptr) {
        return seconds;
    }
    char* end = nullptr;
    const long scale = std::strtol(setting, &end, 10);
    return *end == '\0' && scale >= 1 && scale <= 100 ? seconds * static_cast<int>(scale) : seconds;
}

// The newline that ends the output adds no empty last line, but blank lines between others are
// kept: "a\n\nb\n" gives three entries.
std::vector<std::string> HeadlessRun::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool PrintedLines::Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string PrintedLines::Last(const std::string& prefix) const {
    std::string found;
    for (const std::string& l : lines) {
        if (l.rfind(prefix, 0) == 0) {
            found = l;
        }
    }
    return found;
}

// A file that cannot be opened reads as empty text.
std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> ReplacementLeftovers(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".~new") != std::string::npos || name.find(".~old") != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

std::string FreshDirectory() {
    static std::atomic<int> counter{0};
    std::string name = "run";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name = std::string(info->test_suite_name()) + "." + info->name();
    }
    for (char& c : name) {
        if (c == '/' || c == ' ') {
            c = '_';
        }
    }
    const std::filesystem::path dir =
        std::filesystem::path(CORVEX_BINARY_DIR) / "test-runs" /
        (name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    std::filesystem::create_directories(dir, error);
    RunFolderSweeper::Installed().Keep(dir);
    return dir.string();
}

HeadlessRun RunHeadless(const std::string& program, const HeadlessOptions& options) {
    HeadlessRun run;
    run.directory = FreshDirectory();
    std::string command = "cd " + Quoted(run.directory) + " && env";
    if (!options.keepUserEnvironment) {
        command += " -u HOME -u QKENVIRONMENT";
    }
    // Nor does the machine's locale reach the program, unless given.
    command += " -u LC_ALL -u LC_CTYPE -u LANG";
    // env takes its unsettings before the settings.
    for (const auto& [name, value] : options.environment) {
        if (value.empty()) {
            command += " -u " + Quoted(name);
        }
    }
    command += " CORVEX_DISPLAY=headless CORVEX_SCREEN=" + options.screen +
               " CORVEX_DPI=" + std::to_string(options.dpi);
    if (options.script.empty()) {
        command += " CORVEX_SCRIPT=";
    } else {
        std::ofstream(run.directory + "/script.txt", std::ios::binary) << options.script;
        command += " CORVEX_SCRIPT=" + Quoted(run.directory + "/script.txt");
    }
    for (const auto& [name, value] : options.environment) {
        if (!value.empty()) {
            command += " " + Quoted(name + "=" + value);
        }
    }
    command += " timeout -k 5 " + std::to_string(ScaledSeconds(options.timeoutSeconds)) + " " +
               Quoted(program);
    for (const std::string& argument : options.arguments) {
        command += " " + Quoted(argument);
    }
    command += " >out.txt 2>err.txt </dev/null";
    // The shell's resource use takes in every process it waited for, the
    // program's among them.
    int status = -1;
    const pid_t shell = fork();
    if (shell == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    rusage usage{};
    while (shell > 0 && wait4(shell, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.peakKilobytes = usage.ru_maxrss;
    run.exitCode = shell > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadHostFile(run.directory + "/out.txt");
    run.err = ReadHostFile(run.directory + "/err.txt");
    return run;
}

}  // namespace testsupport
