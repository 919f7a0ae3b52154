// Files opened on DOS paths: text mode folds CR-LF into newlines, binary
// passes bytes unchanged, and the result is an ordinary FILE*.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "TempTree.h"
#include "dos.h"

namespace {

// Puts bytes on disk with Write, or takes files the fixture made, opens them through _dos_fopen
// and checks what plain stdio calls see. The write test goes the other way: it prints through the
// stream, closes it and looks at the raw bytes with Read. Slurp reads from the current position to
// the end and leaves the stream open, so its callers close it.
std::string Slurp(std::FILE* file) {
    std::string bytes;
    char chunk[7];  // small, so that reads end at odd places
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.append(chunk, got);
    }
    return bytes;
}

using DosFile = TempTree;

TEST_F(DosFile, TextModeFoldsLineEndsAndBinaryDoesNot) {
    const std::string lone = "\r";
    struct Case {
        std::string raw;
        std::string text;
    };
    // In "\r\r\n\n" the first CR stands alone, the CR-LF becomes one newline and the last LF
    // passes, leaving three bytes. The 8191 case ends in a CR at byte 8192 with nothing after it,
    // which must still be delivered. The NUL case gives its length, since a string built from the
    // bare literal would stop at the NUL.
    const Case cases[] = {
        {"one\r\ntwo\r\n\r\nlone\rcr\r", "one\ntwo\n\nlone\rcr\r"},
        {"\r\r\n\n", "\r\n\n"},
        {"no line end", "no line end"},
        {"", ""},
        // A CR-LF split across the reader's buffer.
        {std::string(4095, 'a') + "\r\nb", std::string(4095, 'a') + "\nb"},
        {std::string(8191, 'a') + "\r", std::string(8191, 'a') + "\r"},
        {std::string("nul\0\r\nbyte", 10), std::string("nul\0\nbyte", 9)},
    };
    for (const Case& c : cases) {
        Write("case.txt", c.raw);
        for (const char* mode : {"r", "rt"}) {
            std::FILE* text = _dos_fopen("T:\\case.txt", mode);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(Slurp(text), c.text) << mode;
            EXPECT_EQ(std::fclose(text), 0);
        }
        std::FILE* binary = _dos_fopen("T:/case.txt", "rb");
        ASSERT_NE(binary, nullptr);
        EXPECT_EQ(Slurp(binary), c.raw);
        EXPECT_EQ(std::fclose(binary), 0);
    }
}

TEST_F(DosFile, TextStreamWorksWithLineAndCharacterReads) {
    std::FILE* file = _dos_fopen("T:\\crlf.txt", "r");
    ASSERT_NE(file, nullptr);
    // Room for the longest line here, the eight characters of "lone\rcr\r" and the closing zero.
    char line[16];
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "one\n");
    // Takes one character out of "two", so the next fgets must go on with "wo\n".
    EXPECT_EQ(std::getc(file), 't');
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "wo\n");
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "\n");
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "lone\rcr\r");
    EXPECT_EQ(std::getc(file), EOF);
    EXPECT_TRUE(std::feof(file));

    // Positions count the file's own bytes, so its size reads as on disk.
    ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
    // 5 + 5 + 2 + 8 bytes on disk, although text mode delivers only 17.
    EXPECT_EQ(std::ftell(file), 20);
    std::rewind(file);
    EXPECT_EQ(Slurp(file), "one\ntwo\n\nlone\rcr\r");
    EXPECT_EQ(std::fclose(file), 0);
}

TEST_F(DosFile, WritesInTextModeEndLinesWithCrLf) {
    std::FILE* text = _dos_fopen("T:\\out.txt", "w");
    ASSERT_NE(text, nullptr);
    std::fputs("x\ny\n", text);
    // Closing flushes the stream; Read opens the file separately and could otherwise miss buffered
    // bytes.
    EXPECT_EQ(std::fclose(text), 0);
    EXPECT_EQ(Read("out.txt"), "x\r\ny\r\n");

    std::FILE* append = _dos_fopen("T:\\out.txt", "a");
    ASSERT_NE(append, nullptr);
    std::fputs("z\n", append);
    EXPECT_EQ(std::fclose(append), 0);
    EXPECT_EQ(Read("out.txt"), "x\r\ny\r\nz\r\n");

    // "wb" also truncates, so the nine bytes from before are gone.
    std::FILE* binary = _dos_fopen("T:\\out.txt", "wb");
    ASSERT_NE(binary, nullptr);
    std::fputs("x\ny\n", binary);
    EXPECT_EQ(std::fclose(binary), 0);
    EXPECT_EQ(Read("out.txt"), "x\ny\n");
}

TEST_F(DosFile, RefusesWhatCannotBeOpened) {
    struct Case {
        const char* path;
        const char* mode;
    };
    const Case cases[] = {
        {"T:\\nosuch.txt", "r"},
        {"T:\\Sub", "r"},  // a directory is no file
        {"T:\\pipe", "r"},
        {"Q:\\beta.txt", "r"},  // a pipe would block
        {"T:\\beta.txt", "q"},
        {"T:\\beta.txt", "rx"},  // not a C mode
        {"T:\\beta.txt", nullptr},
        {nullptr, "r"},
        {"", "r"},
        {"T:\\Sub\\nosuch\\new.txt", "w"},
    };
    for (const Case& c : cases) {
        std::FILE* file = _dos_fopen(c.path, c.mode);
        EXPECT_EQ(file, nullptr) << (c.path ? c.path : "(null)") << " " << (c.mode ? c.mode : "");
        // A stream that opened against expectation is closed, and the remaining cases still run.
        if (file != nullptr) {
            std::fclose(file);
        }
    }
}

// A socket bound at path, which lives as long as the descriptor returned.
int BoundSocket(const std::string& path) {
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return descriptor;
}

TEST_F(DosFile, ReadsOnlyOrdinaryFilesWithoutWaitingAndWritesDevices) {
    const int socket = BoundSocket(root + "/sock");
    struct Case {
        const char* path;
        const char* mode;
        bool opens;
    };
    const Case cases[] = {
        {"T:\\beta.txt", "r", true},
        {"T:\\pipe", "r", false},  // no writer: an open that waited would hang here
        {"T:\\pipe", "rb", false},
        {"T:\\sock", "r", false},
        {"C:\\dev\\zero", "r", false},  // endless
        {"C:\\dev\\null", "rb", false},
        {"C:\\dev\\tty", "r", false},  // would wait for a line, or stop a background run
        {"C:\\dev\\null", "w", true},
        {"T:\\pipe", "w", false},
    };
    for (const Case& c : cases) {
        std::FILE* file = _dos_fopen(c.path, c.mode);
        EXPECT_EQ(file != nullptr, c.opens) << c.path << " " << c.mode;
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    close(socket);
}

TEST_F(DosFile, KindsOfEntriesAreTold) {
    const int socket = BoundSocket(root + "/sock");
    struct Case {
        const char* path;
        DosFileKind kind;
    };
    const Case cases[] = {
        {"T:\\beta.txt", _DOS_REGULAR},
        {"T:/readonly.txt", _DOS_REGULAR},
        {"T:\\nosuch.txt", _DOS_MISSING},
        {"T:\\nosuch\\deeper.txt", _DOS_MISSING},
        {"T:\\beta.txt\\under", _DOS_MISSING},  // a file is no folder
        {"T:\\dangling", _DOS_MISSING},
        {"T:\\back\\slash", _DOS_MISSING},  // a drive's path is DOS's own
        {"T:\\Sub", _DOS_DIRECTORY},
        {"T:\\", _DOS_DIRECTORY},
        {"C:\\dev\\null", _DOS_DEVICE},
        {"T:\\pipe", _DOS_PIPE},
        {"T:\\sock", _DOS_PIPE},
        {"Q:\\beta.txt", _DOS_UNMAPPED},
        {"", _DOS_UNMAPPED},
        {nullptr, _DOS_UNMAPPED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_dos_filekind(c.path), c.kind) << (c.path ? c.path : "(null)");
    }
    // A host path written as the host spells it, through C=/.
    EXPECT_EQ(_dos_filekind((root + "/back\\slash").c_str()), _DOS_UNSPELLED);
    EXPECT_EQ(_dos_filekind((root + "/back\\nothing").c_str()), _DOS_MISSING);
    // A host path to an entry no drive holds is not a new name of the
    // current drive's.
    setenv("CORVEX_DRIVES", ("T=" + root + "/Sub").c_str(), 1);
    EXPECT_EQ(_dos_filekind((root + "/beta.txt").c_str()), _DOS_UNMAPPED);
    EXPECT_EQ(_dos_filekind((root + "/nosuch.txt").c_str()), _DOS_MISSING);
    close(socket);
}

}  // namespace
