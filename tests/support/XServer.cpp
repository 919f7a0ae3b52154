// Starting and stopping Xvfb: -displayfd hands back the display number once
// the server listens.
#include "support/XServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <cstring>

namespace {

std::string FindInPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // After the last entry start becomes size + 1, which ends the loop: for "/a:/b" it goes 0, 3,
    // 6.
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) {
            end = all.size();
        }
        std::string candidate = all.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

}  // namespace

// Ended with SIGTERM, Xvfb removes its socket and lock file; a server that
// does not end in five seconds is killed.
XServer::~XServer() {
    // The pid is -1 when nothing was started or Kill has run; kill with -1 would signal every
    // process the user may signal.
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        // WNOHANG returns 0 while the server still runs; its pid means it has ended and been
        // reaped.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        usleep(10000);
    }
    Kill();
}

bool XServer::Installed() {
    return !FindInPath("Xvfb").empty();
}

bool XServer::Start(const std::vector<std::string>& extra, std::string* why) {
    std::string program = FindInPath("Xvfb");
    if (program.empty()) {
        *why = "Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe";
        return false;
    }
    // The server inherits the pipe's write end under the same descriptor number across exec, so
    // that number is passed as text.
    std::vector<std::string> words = {program, "-displayfd", std::to_string(fds[1]), "-nolisten",
                                      "tcp"};
    bool screen = false;
    for (const std::string& w : extra) {
        screen = screen || w == "-screen";
    }
    if (!screen) {
        words.insert(words.end(), {"-screen", "0", "1280x1024x24"});
    }
    words.insert(words.end(), extra.begin(), extra.end());
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::vector<char*> argv;
        for (std::string& w : words) {
            // These pointers go into the strings of words, which must stay unchanged until execv.
            argv.push_back(w.data());
        }
        argv.push_back(nullptr);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // With the parent's copy closed, a server that dies early shows as end of file instead of
    // using up the whole wait.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may arrive in pieces, so only the newline completes it. The 20 seconds apply to
    // each wait, not to the total.
    while (number.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
        char buffer[32];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        *why = "Xvfb did not come up";
        Kill();
        return false;
    }
    // "99\n" becomes ":99".
    name = ":" + number.substr(0, number.find('\n'));
    return true;
}

// Waiting after SIGKILL reaps the child, and resetting pid makes a second call, or the
// destructor's, do nothing.
void XServer::Kill() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}
