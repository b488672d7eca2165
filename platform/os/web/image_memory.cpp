#include "image_memory.h"

namespace image_memory {

QImage hugePageImage(int width, int height, QImage::Format format)
{
    // WebAssembly's memory is one linear block with no pages to ask for.
    return QImage(width, height, format);
}

} // namespace image_memory
