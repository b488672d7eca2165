/*
 * Maps anonymous memory, aligns the pixels within it, and leaves the unmapping to QImage's cleanup
 * function, run when the last copy sharing them goes.
 */
#include "image_memory.h"

#include <cstddef>
#include <sys/mman.h>

namespace {
// The whole mapping as mmap gave it; the aligned pixel address would not do for munmap.
struct Mapping {
    void *address;
    size_t length;
};

void unmap(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}
} // namespace

namespace image_memory {

QImage hugePageImage(int width, int height, QImage::Format format)
{
    constexpr size_t huge = size_t(2) << 20;
    // Four bytes a pixel: the format must need no more than 32 bits.
    const size_t bytes = size_t(width) * 4 * size_t(height);
    // Rounded up to whole huge pages: 5,000,000 bytes become three, 6,291,456.
    const size_t used = (bytes + huge - 1) / huge * huge;
    const size_t length = used + huge; // room to start on a 2 MiB boundary
    void *address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return QImage(width, height, format);
    auto *start = reinterpret_cast<uchar *>((reinterpret_cast<quintptr>(address) + huge - 1) & ~quintptr(huge - 1));
    madvise(start, used, MADV_HUGEPAGE);
    return QImage(start, width, height, qsizetype(width) * 4, format, unmap, new Mapping{address, length});
}

} // namespace image_memory
