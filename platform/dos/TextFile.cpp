// The text-mode stream is a glibc cookie stream over a descriptor with a
// small read buffer of its own, so that a CR at the end of one read can wait
// for the byte that decides whether it ends a line.
#include "dos/TextFile.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

struct TextStream {
    int descriptor;
    char raw[4096];      // bytes read from the file, not yet handed out
    std::size_t length;  // bytes in raw
    std::size_t next;    // the first of them not yet handed out
    bool pendingReturn;  // a CR was read whose following byte is not yet known
};

bool Refill(TextStream* stream, bool* failed) {
    ssize_t got;
    do {
        got = read(stream->descriptor, stream->raw, sizeof stream->raw);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        *failed = true;
        return false;
    }
    stream->length = static_cast<std::size_t>(got);
    stream->next = 0;
    return got > 0;
}

ssize_t ReadText(void* cookie, char* buffer, std::size_t size) {
    auto* stream = static_cast<TextStream*>(cookie);
    std::size_t out = 0;
    bool failed = false;
    while (out < size) {
        if (stream->next == stream->length && !Refill(stream, &failed)) {
            if (failed && out == 0) {
                return -1;
            }
            if (!failed && stream->pendingReturn) {
                // A CR as the file's last byte is an ordinary character.
                stream->pendingReturn = false;
                buffer[out++] = '\r';
            }
            break;
        }
        char c = stream->raw[stream->next];
        if (stream->pendingReturn) {
            stream->pendingReturn = false;
            if (c != '\n') {
                buffer[out++] = '\r';
                continue;  // c is looked at again, with room checked
            }
        } else if (c == '\r') {
            stream->pendingReturn = true;
            ++stream->next;
            continue;
        }
        buffer[out++] = c;
        ++stream->next;
    }
    return static_cast<ssize_t>(out);
}

ssize_t WriteText(void* cookie, const char* buffer, std::size_t size) {
    auto* stream = static_cast<TextStream*>(cookie);
    // Writing moves the file position, so what was read ahead is stale.
    if (stream->next != stream->length || stream->pendingReturn) {
        off_t back =
            static_cast<off_t>(stream->length - stream->next) + (stream->pendingReturn ? 1 : 0);
        lseek(stream->descriptor, -back, SEEK_CUR);
        stream->next = stream->length = 0;
        stream->pendingReturn = false;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (buffer[i] == '\n') {
            if (!WriteAll(stream->descriptor, buffer + start, i - start) ||
                !WriteAll(stream->descriptor, "\r\n", 2)) {
                return i > 0 ? static_cast<ssize_t>(i) : -1;
            }
            start = i + 1;
        }
    }
    if (!WriteAll(stream->descriptor, buffer + start, size - start)) {
        return start > 0 ? static_cast<ssize_t>(start) : -1;
    }
    return static_cast<ssize_t>(size);
}

int SeekText(void* cookie, off64_t* position, int whence) {
    auto* stream = static_cast<TextStream*>(cookie);
    off64_t target = *position;
    if (whence == SEEK_CUR) {
        // The descriptor is ahead of the reader by what is still buffered.
        target -=
            static_cast<off64_t>(stream->length - stream->next) + (stream->pendingReturn ? 1 : 0);
    }
    off64_t reached = lseek64(stream->descriptor, target, whence);
    if (reached < 0) {
        return -1;
    }
    stream->next = stream->length = 0;
    stream->pendingReturn = false;
    *position = reached;
    return 0;
}

int CloseText(void* cookie) {
    auto* stream = static_cast<TextStream*>(cookie);
    int result = close(stream->descriptor);
    delete stream;
    return result;
}

}  // namespace

std::FILE* OpenTextFile(int descriptor, const char* mode) {
    auto* stream = new TextStream{};
    stream->descriptor = descriptor;
    cookie_io_functions_t functions{};
    functions.read = ReadText;
    functions.write = WriteText;
    functions.seek = SeekText;
    functions.close = CloseText;
    std::FILE* file = fopencookie(stream, mode, functions);
    if (file == nullptr) {
        close(descriptor);
        delete stream;
    }
    return file;
}

bool WriteAll(int descriptor, const char* bytes, std::size_t size, int* error) {
    while (size > 0) {
        const ssize_t put = write(descriptor, bytes, size);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            if (error != nullptr) {
                *error = put < 0 ? errno : ENOSPC;
            }
            return false;
        }
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}
