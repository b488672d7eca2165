# Building for the web (WebAssembly, cross-built on Debian 13 with Debian's
# emscripten and a Qt built from Debian's source, tools/web/).

# Qt built from Debian's source leaves its plugins' targets out unless asked:
# without the wasm platform plugin linked in, the program cannot start. No Qt
# Multimedia: the page's Web Audio plays the WAV files.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)

# The site the build makes (cmake/install_web.cmake): the page, Qt's loader, the
# program and the files it reads, in one folder a static web server serves.
set(LABWORKS_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The object format of the pictures compiled into the program (tools/assetgen).
set(LABWORKS_OBJECT_FORMAT wasm)

# zstd (labworks_zstd): its decompressor, built from its C source there; the
# pictures are packed at build time by the build machine's assetgen.
enable_language(C)
include(${CMAKE_CURRENT_LIST_DIR}/../zstd_from_source.cmake)
add_library(labworks_zstd ALIAS labworks_zstd_decompress)

# The windows' handlers report errors by exceptions, which the platform's
# dispatch catches (Qt itself is built without them): emscripten's exception
# catching is off unless asked for, at compile and link time alike.
target_compile_options(labworks_flags INTERFACE -fexceptions)
target_link_options(labworks_flags INTERFACE -fexceptions)

# The page's loader (dist/web/start.js) puts the quiz's files into the program's
# file system before the program starts, waiting for them as for the program.
set(QT_WASM_EXTRA_EXPORTED_METHODS "addRunDependency,removeRunDependency")

# The fonts and the translation the program brings along, compiled in as
# resources (platform/os/web/).
include(${CMAKE_CURRENT_LIST_DIR}/../brought_along.cmake)

# Qt Test does not run in the browser: the unit and window tests run on the
# desktop builds of the same sources. The web's own suite drives the site in
# headless browsers (tests/os/web/), its benchmarks likewise (bench/os/web/).
set(LABWORKS_SUITES tests/os/web bench/os/web)
