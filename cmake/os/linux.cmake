# Building for Linux (Debian's packages).

# Qt Multimedia plays, in the sound module, what the sound server cannot.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Multimedia Test)

# The object format of the pictures compiled into the program (tools/assetgen).
set(LABWORKS_OBJECT_FORMAT elf)

# zstd (labworks_zstd): Debian's libzstd, which packs the pictures for
# high-density screens at build time and unpacks them at run time (Qt Core
# loads it anyway).
find_path(ZSTD_INCLUDE_DIR zstd.h REQUIRED)
find_library(ZSTD_LIBRARY zstd REQUIRED)
add_library(labworks_zstd INTERFACE)
target_include_directories(labworks_zstd SYSTEM INTERFACE ${ZSTD_INCLUDE_DIR})
target_link_libraries(labworks_zstd INTERFACE ${ZSTD_LIBRARY})
