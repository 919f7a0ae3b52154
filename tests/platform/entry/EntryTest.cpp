// The host entry as a program sees it: words reach WinMain unchanged, the
// command line joins them with single blanks, and WinMain's result is the
// exit code.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

// Starts the probe program as a child, collects what it prints and compares that text and the exit
// code with the words passed in. RunProbe does the process work and the tests only look at the
// ProbeRun it returns. The child inherits this process's environment.
extern char** environ;

namespace {

struct ProbeRun {
    std::string output;
    // Stays -1 if the probe did not start or did not exit normally.
    int exitCode = -1;
};

ProbeRun RunProbe(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    std::string program = ENTRY_PROBE;
    argv.push_back(program.data());
    // argv needs writable characters; the pointers stay valid because the copies are not changed
    // after they are taken.
    std::vector<std::string> copies = words;
    for (std::string& word : copies) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    ProbeRun run;
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed, or the read loop would never see the end of the
    // output.
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t got;
    // Reads before waiting: a child blocked on a full pipe would never exit.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

TEST(Entry, HandsTheStartUpValuesToWinMain) {
    ProbeRun run = RunProbe({});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("instance set\nprevious null\nshow 1\n"), std::string::npos)
        << run.output;
    // The module name is the probe itself, in DOS form through the default drive C=/.
    std::string module = std::string("C:") + ENTRY_PROBE;
    for (char& c : module) {
        c = c == '/' ? '\\' : c;
    }
    // The probe's buffer holds 128 bytes with the closing zero, so a longer name cannot be
    // checked.
    if (module.size() < 128) {
        EXPECT_NE(run.output.find("module " + module + "\n"), std::string::npos) << run.output;
    }
}

TEST(Entry, WordsStayWholeAndTheLineJoinsThem) {
    struct Case {
        std::vector<std::string> words;
        std::string line;
        int exitCode;
    };
    // An empty last word still gets its separating blank, hence "200 ". Exit codes stay below 256,
    // as the host passes on only eight bits.
    const Case cases[] = {
        {{}, "", 0},
        {{"3", "a b", "c"}, "3 a b c", 3},
        {{"7", "  two  blanks ", "tab\there"}, "7   two  blanks  tab\there", 7},
        {{"200", ""}, "200 ", 200},
    };
    for (const Case& c : cases) {
        ProbeRun run = RunProbe(c.words);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.line;
        EXPECT_NE(run.output.find("line [" + c.line + "]\n"), std::string::npos) << run.output;
        // The probe prints "program" in place of word 0, whose path varies.
        std::string words = "word [program]\n";
        for (const std::string& word : c.words) {
            words += "word [" + word + "]\n";
        }
        EXPECT_NE(run.output.find(words), std::string::npos) << run.output;
    }
}

}  // namespace
