#pragma once
// Memory for a large picture unpacked at run time, one file per system:
// linux/image_memory.cpp (huge pages), windows/image_memory.cpp (the heap),
// web/image_memory.cpp (the one linear memory).

#include <QImage>

namespace image_memory {

//! An image whose pixels lie in memory of their own, marked for huge pages. The
//! first write to each fresh 4 KiB page costs a fault (10-14 us on virtual
//! machines), and a picture at twice the resolution spans thousands of them; a
//! 2 MiB page takes one. Where huge pages are off this is plain memory.
QImage hugePageImage(int width, int height, QImage::Format format);

} // namespace image_memory
