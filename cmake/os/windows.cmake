# Building for Windows (cross-built on Debian with MinGW-w64, tools/windows/).

# Qt built from Debian's source leaves its plugins' targets out unless asked:
# the Windows install and the tests name the platform plugins. No Qt
# Multimedia: winmm plays the WAV files.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)

# The object format of the pictures compiled into the program (tools/assetgen).
set(LABWORKS_OBJECT_FORMAT coff)

# zstd (labworks_zstd): its decompressor, built from its C source there; the
# pictures are packed at build time by the build machine's assetgen.
enable_language(C)
include(${CMAKE_CURRENT_LIST_DIR}/../zstd_from_source.cmake)
add_library(labworks_zstd ALIAS labworks_zstd_decompress)
# The fonts and the translation it brings along.
include(${CMAKE_CURRENT_LIST_DIR}/../windows_runtime.cmake)
# CTest runs the tests under Wine, with Qt's and MinGW's DLLs from where they lie.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(_dll_folders ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
    foreach(_dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
                        OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(_path "${_path}" DIRECTORY)
        list(APPEND _dll_folders ${_path})
    endforeach()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/windows/wine-test.sh ${_dll_folders} --)
endif()
