# zstd's decompressor for the cross builds (Windows, the web), from Debian's own
# libzstd source (Debian has no MinGW or WebAssembly build of it): the pictures
# for high-density screens are zstd frames (assets/CMakeLists.txt), which the
# platform unpacks. tools/windows/build.sh and tools/web/build.sh unpack the
# source of the host's libzstd version and pass its folder.
set(LABWORKS_ZSTD_SOURCE_DIR "" CACHE PATH "Debian's libzstd source, unpacked (cross builds)")
if(NOT EXISTS "${LABWORKS_ZSTD_SOURCE_DIR}/lib/zstd.h")
    message(FATAL_ERROR "LABWORKS_ZSTD_SOURCE_DIR (${LABWORKS_ZSTD_SOURCE_DIR}) holds no zstd source: "
                        "tools/windows/build.sh and tools/web/build.sh unpack one")
endif()
set(_zstd ${LABWORKS_ZSTD_SOURCE_DIR}/lib)
add_library(labworks_zstd_decompress STATIC
    ${_zstd}/common/debug.c
    ${_zstd}/common/entropy_common.c
    ${_zstd}/common/error_private.c
    ${_zstd}/common/fse_decompress.c
    ${_zstd}/common/xxhash.c
    ${_zstd}/common/zstd_common.c
    ${_zstd}/decompress/huf_decompress.c
    ${_zstd}/decompress/zstd_ddict.c
    ${_zstd}/decompress/zstd_decompress.c
    ${_zstd}/decompress/zstd_decompress_block.c)
# Portable C only (its assembly is for ELF), no legacy formats, one thread.
target_compile_definitions(labworks_zstd_decompress PRIVATE ZSTD_DISABLE_ASM=1 ZSTD_LEGACY_SUPPORT=0
    ZSTD_MULTITHREAD=0)
target_include_directories(labworks_zstd_decompress SYSTEM PUBLIC ${_zstd})
