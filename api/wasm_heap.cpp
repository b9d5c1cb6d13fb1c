// Small blocks for the WebAssembly module. Every call makes and frees many
// small JSON nodes and strings; in WebAssembly the general allocator's bins
// and coalescing cost about a quarter of a campaign, where a free list per
// size class costs a few instructions. The module is single-threaded.
//
// Blocks of up to 1 KiB come from 64 KiB slabs, each slab holding one
// size class; a table indexed by slab address says which class a block's
// slab holds (0: not a slab, so the block came from malloc). Slabs are kept
// for reuse, never returned.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr unsigned SLAB_BITS = 16;
constexpr std::size_t SLAB_BYTES = std::size_t{1} << SLAB_BITS;
constexpr std::size_t GRAIN = 16;  // keeps every block 16-byte aligned
constexpr std::size_t LARGEST = 1024;
constexpr std::size_t CLASSES = LARGEST / GRAIN;
static_assert(sizeof(void*) == 4, "the slab table covers a 32-bit address space");

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* freeBlocks[CLASSES + 1];
char* unused[CLASSES + 1];
char* unusedEnd[CLASSES + 1];
unsigned char slabClass[std::size_t{1} << (32 - SLAB_BITS)];

std::size_t slabOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p) >> SLAB_BITS; }

void* allocate(std::size_t size) {
  if (size > LARGEST) return std::malloc(size);
  std::size_t cls = size == 0 ? 1 : (size + GRAIN - 1) / GRAIN;
  if (FreeBlock* block = freeBlocks[cls]) {
    freeBlocks[cls] = block->next;
    return block;
  }
  std::size_t blockBytes = cls * GRAIN;
  if (unused[cls] == unusedEnd[cls]) {
    auto* slab = static_cast<char*>(std::aligned_alloc(SLAB_BYTES, SLAB_BYTES));
    if (!slab) return nullptr;
    slabClass[slabOf(slab)] = static_cast<unsigned char>(cls);
    unused[cls] = slab;
    unusedEnd[cls] = slab + SLAB_BYTES / blockBytes * blockBytes;
  }
  void* block = unused[cls];
  unused[cls] += blockBytes;
  return block;
}

void release(void* p) {
  if (!p) return;
  std::size_t cls = slabClass[slabOf(p)];
  if (cls == 0) return std::free(p);
  auto* block = static_cast<FreeBlock*>(p);
  block->next = freeBlocks[cls];
  freeBlocks[cls] = block;
}

}  // namespace

// The array, nothrow and sized forms forward to these two by default.
void* operator new(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { release(p); }
