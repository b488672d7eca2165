// rcc's code for zstd-compressed resources asks Qt Core, through this function,
// whether it can read them; it adds the answer to its format version, so a Qt
// that can answers 0. The Qt built for Windows has no zstd and no such function,
// but the only zstd resources are the pictures for high-density screens, which
// the platform unpacks itself (image_store.cpp, cmake/windows_zstd.cmake).
unsigned char qResourceFeatureZstd();

unsigned char qResourceFeatureZstd()
{
    return 0;
}
