// GetModuleFileName, a KERNEL call answered here: the module's file name is
// the running executable's path in DOS form, which only the drive map can
// give.
#include <cstring>
#include <string>

#include "dos/DosPath.h"
#include "kernel/Kernel.h"
#include "winkernel.h"

INT GetModuleFileName(HINSTANCE module, LPSTR buffer, INT size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (module != ProgramInstance() && module != HINSTANCE()) {
        return 0;
    }
    std::string dosPath;
    if (!HostPathToDos(HostExecutablePath().c_str(), &dosPath)) {
        return 0;
    }
    std::size_t length = dosPath.size();
    if (length > static_cast<std::size_t>(size - 1)) {
        length = static_cast<std::size_t>(size - 1);
    }
    std::memcpy(buffer, dosPath.data(), length);
    buffer[length] = '\0';
    return static_cast<INT>(length);
}
