// An Xvfb of a benchmark's own, for the live display's benchmarks.
#ifndef CORVEX_BENCH_XVFBSERVER_H
#define CORVEX_BENCH_XVFBSERVER_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// An Xvfb of its own; -displayfd says the number once it listens.
struct XvfbServer {
    // Stays -1 until Start forks; the destructor tests for a positive value because kill with -1
    // would signal every process it may reach.
    pid_t pid = -1;
    std::string name;

    bool Start(bool shared) {
        int fds[2];
        if (pipe(fds) != 0) {
            return false;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The pipe's write end stays open across exec, so the server can write to it under
            // this number.
            std::string fd = std::to_string(fds[1]);
            std::vector<const char*> argv = {"Xvfb", "-displayfd",   fd.c_str(),  "-screen",
                                             "0",    "1280x1024x24", "-nolisten", "tcp"};
            if (!shared) {
                argv.push_back("-extension");
                argv.push_back("MIT-SHM");
            }
            argv.push_back(nullptr);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execvp("Xvfb", const_cast<char* const*>(argv.data()));
            // Reached only when exec fails; _exit skips the exit handlers and stdio buffers
            // inherited from the parent.
            _exit(127);
        }
        // With this copy closed, a server that dies early gives end of file at once.
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // The number may arrive in pieces; the 20 seconds limit each wait, not the total.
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
            return false;
        }
        // "99\n" becomes ":99".
        name = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    ~XvfbServer() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            // Reaps the killed server so no zombie remains.
            waitpid(pid, nullptr, 0);
        }
    }
};

#endif
