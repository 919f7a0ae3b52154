// Running a program under test with fork and exec.
#include "ChildProcess.h"
#include "support/HeadlessRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// mkstemp replaces the X's in the array and creates the file, which stays on disk after the close,
// so the child can later open it without O_CREAT.
std::string TemporaryFile() {
    char name[] = "/tmp/corvex-x11-test-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) {
        close(fd);
    }
    return name;
}

}  // namespace

ChildProcess::~ChildProcess() {
    // A pid of -1 marks a child already reaped; passing that to kill would signal every process
    // the user may signal.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& words,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
    outPath = TemporaryFile();
    errPath = TemporaryFile();
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        // Inherited settings are dropped so that only the caller's pairs can set them. The "=" in
        // the second prefix keeps a name such as DISPLAY_X.
        if (std::strncmp(*e, "CORVEX_", 7) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0) {
            env.emplace_back(*e);
        }
    }
    for (const auto& [key, value] : environment) {
        env.push_back(key + "=" + value);
    }
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), words.begin(), words.end());
    pid = fork();
    if (pid == 0) {
        // These arrays point into the child's own copies of argv and env, and execve needs each to
        // end in a null pointer.
        std::vector<char*> a, e;
        for (std::string& w : argv) {
            a.push_back(w.data());
        }
        a.push_back(nullptr);
        for (std::string& w : env) {
            e.push_back(w.data());
        }
        e.push_back(nullptr);
        int in = open("/dev/null", O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(program.c_str(), a.data(), e.data());
        // Reached only if execve fails. _exit avoids flushing stdio buffers copied from the parent
        // a second time.
        _exit(127);
    }
    // Keeps the process id after Running or Wait resets pid.
    started = pid;
    return pid > 0;
}

// Polls Running every 10 ms. A result of -1 means either a timeout or death by a signal.
int ChildProcess::Wait(int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(ScaledSeconds(seconds));
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exitCode;
}

bool ChildProcess::Running() {
    if (pid <= 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) {
        return true;
    }
    // Once reaped, the id may be reused by the kernel, so it must not be signalled again.
    pid = -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

std::string ChildProcess::Output() const {
    return testsupport::ReadHostFile(outPath);
}

std::string ChildProcess::Errors() const {
    return testsupport::ReadHostFile(errPath);
}
