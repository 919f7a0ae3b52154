// The KERNEL calls: the message-queue size, the tick count, the processor
// clock and the host's command-line words. The module file name is a DOS
// path, so it is answered where the paths are translated (dos/ModuleName.cpp).
#include "kernel/Kernel.h"

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/Clock.h"
#include "winkernel.h"

namespace {

constexpr HINSTANCE instance{0x0100};  // any non-zero value would do
constexpr int defaultQueueSize = 8;    // what Windows gives a task before SetMessageQueue
constexpr int largestQueueSize = 120;  // the most Windows 3.x accepts

int queueSize = defaultQueueSize;

std::vector<std::string>& Words() {
    static std::vector<std::string> words;
    return words;
}

}  // namespace

std::string HostExecutablePath() {
    std::vector<char> buffer(4096);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return std::string();
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void StartKernel(int argc, const char* const* argv) {
    StartClock();
    auto& words = Words();
    words.clear();
    for (int i = 0; argv != nullptr && i < argc; ++i) {
        words.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
}

HINSTANCE ProgramInstance() {
    return instance;
}

int MessageQueueCapacity() {
    return queueSize;
}

BOOL SetMessageQueue(INT size) {
    if (size < 1 || size > largestQueueSize) {
        return FALSE;
    }
    queueSize = size;
    return TRUE;
}

DWORD GetCurrentTime() {
    return NowMilliseconds();
}

DWORD GetTickCount() {
    return NowMilliseconds();
}

INT CorvexArgumentCount() {
    std::size_t count = Words().size();
    return static_cast<INT>(count > 32767 ? 32767 : count);
}

LPCSTR CorvexArgument(INT index) {
    if (index < 0 || index >= CorvexArgumentCount()) {
        return nullptr;
    }
    return Words()[static_cast<std::size_t>(index)].c_str();
}

LONG CorvexProcessorClock() {
    // 18.2 ticks a second is 182 ticks per 10000 ms; widening first keeps the
    // product exact across the whole 32-bit millisecond range.
    std::uint64_t ticks = static_cast<std::uint64_t>(NowMilliseconds()) * 182u / 10000u;
    return static_cast<LONG>(ticks);
}
