// Global memory: GlobalAlloc and its kin over blocks of the host's heap, each
// named by a 16-bit handle.
#include "kernel/GlobalMemory.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "winkernel.h"

namespace {

struct Block {
    std::unique_ptr<char[]> bytes;
    DWORD size = 0;
    int locks = 0;
    bool held = false;  // the clipboard's
};

// Handles 1..65535, issued in turn and wrapping round past the live ones, so
// that a freed handle stays stale for as long as possible.
class BlockTable {
  public:
    std::uint16_t Add(std::unique_ptr<Block> block) {
        if (live == mostBlocks) {
            return 0;
        }
        for (;;) {
            const std::uint16_t value = next;
            next = next == mostBlocks ? 1 : static_cast<std::uint16_t>(next + 1);
            if (value >= blocks.size()) {
                blocks.resize(static_cast<std::size_t>(value) + 1);
            }
            if (!blocks[value]) {
                blocks[value] = std::move(block);
                ++live;
                return value;
            }
        }
    }
    Block* Find(HGLOBAL handle) const {
        return handle.value < blocks.size() ? blocks[handle.value].get() : nullptr;
    }
    void Remove(HGLOBAL handle) {
        blocks[handle.value].reset();
        --live;
    }

  private:
    static constexpr std::size_t mostBlocks = 0xFFFF;
    std::vector<std::unique_ptr<Block>> blocks;  // by handle; [0] never used
    std::uint16_t next = 1;
    std::size_t live = 0;
};

BlockTable& Blocks() {
    static BlockTable table;
    return table;
}

// size bytes, zeroed when asked; null when the host has no such memory.
std::unique_ptr<char[]> NewBytes(DWORD size, bool zero) {
    // One byte at least, so that an empty block still owns something.
    const std::size_t n = size == 0 ? 1 : size;
    return std::unique_ptr<char[]>(zero ? new (std::nothrow) char[n]()
                                        : new (std::nothrow) char[n]);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
    auto block = std::make_unique<Block>();
    block->bytes = NewBytes(size, (flags & GMEM_ZEROINIT) != 0);
    if (!block->bytes) {
        return HGLOBAL();
    }
    block->size = size;
    return HGLOBAL(Blocks().Add(std::move(block)));
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD size, UINT flags) {
    Block* block = Blocks().Find(handle);
    if (block == nullptr) {
        return HGLOBAL();
    }
    if ((flags & GMEM_MODIFY) != 0) {
        return handle;
    }
    if (block->locks > 0) {
        return HGLOBAL();
    }
    std::unique_ptr<char[]> bytes = NewBytes(size, (flags & GMEM_ZEROINIT) != 0);
    if (!bytes) {
        return HGLOBAL();
    }
    std::memcpy(bytes.get(), block->bytes.get(), size < block->size ? size : block->size);
    block->bytes = std::move(bytes);
    block->size = size;
    return handle;
}

LPVOID GlobalLock(HGLOBAL handle) {
    Block* block = Blocks().Find(handle);
    if (block == nullptr || block->size == 0) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    Block* block = Blocks().Find(handle);
    if (block == nullptr || block->locks == 0) {
        return FALSE;
    }
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Block* block = Blocks().Find(handle);
    if (block == nullptr || block->locks > 0 || block->held) {
        return handle;
    }
    Blocks().Remove(handle);
    return HGLOBAL();
}

DWORD GlobalSize(HGLOBAL handle) {
    const Block* block = Blocks().Find(handle);
    return block == nullptr ? 0 : block->size;
}

namespace platform {

bool HoldGlobalBlock(HGLOBAL handle, bool held) {
    Block* block = Blocks().Find(handle);
    if (block == nullptr) {
        return false;
    }
    block->held = held;
    return true;
}

bool DiscardGlobalBlock(HGLOBAL handle) {
    if (Blocks().Find(handle) == nullptr) {
        return false;
    }
    Blocks().Remove(handle);
    return true;
}

}  // namespace platform
