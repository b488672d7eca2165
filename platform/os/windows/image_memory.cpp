#include "image_memory.h"

namespace image_memory {

QImage hugePageImage(int width, int height, QImage::Format format)
{
    // Windows gives large pages only to a process holding the "lock pages in
    // memory" privilege, which a pupil's account has not: plain memory.
    return QImage(width, height, format);
}

} // namespace image_memory
