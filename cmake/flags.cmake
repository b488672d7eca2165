# One interface target carries the language level, the warnings and Qt's safety
# defines; every target of ours links it.
add_library(labworks_flags INTERFACE)
target_compile_features(labworks_flags INTERFACE cxx_std_20)
target_compile_options(labworks_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual)
target_compile_definitions(labworks_flags INTERFACE
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS)

if(LABWORKS_SANITIZE OR LABWORKS_FUZZ)
    set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(labworks_flags INTERFACE ${_san})
    target_link_options(labworks_flags INTERFACE ${_san})
endif()

if(LABWORKS_FUZZ)
    # libFuzzer comes with clang alone (on Debian in libclang-rt-14-dev). Every
    # object carries the fuzzer's coverage; only the fuzzers link its main.
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "LABWORKS_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}: "
            "configure a tree of its own with -DCMAKE_CXX_COMPILER=clang++ (fuzz/run.sh does)")
    endif()
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
    check_cxx_source_compiles([[
        #include <cstddef>
        #include <cstdint>
        extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t) { return 0; }
    ]] LABWORKS_HAVE_LIBFUZZER)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(NOT LABWORKS_HAVE_LIBFUZZER)
        message(FATAL_ERROR "LABWORKS_FUZZ: ${CMAKE_CXX_COMPILER} cannot link -fsanitize=fuzzer "
            "(install libclang-rt-14-dev, clang's run-time libraries)")
    endif()
    target_compile_options(labworks_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Environment every test runs in: offscreen, a private runtime folder, no D-Bus
# session, and the known third-party leak reports silenced. Without a session bus
# in the environment Qt would have libdbus autolaunch one (where dbus-x11 is
# installed) that outlives the test; "disabled:" names no bus, so every connection
# fails at once, in the test and in any program it starts. A test that needs a bus
# brings its own (dbus-run-session).
set(LABWORKS_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/xdg-runtime")
set(LABWORKS_TEST_ENV
    QT_QPA_PLATFORM=offscreen
    XDG_RUNTIME_DIR=${LABWORKS_TEST_RUNTIME_DIR}
    DBUS_SESSION_BUS_ADDRESS=disabled:
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
# Under the sanitizers Qt is asked not to query the desktop portal: Qt 6.8's
# QGenericUnixServices (libQt6Gui, qgenericunixservices.cpp) makes a
# QDBusPendingCallWatcher without a parent for its query and deletes it only
# when the answer comes, so a program that ends first (a test's short run of the
# program) leaves it behind, and LeakSanitizer fails that run. Qt's frames carry
# no frame pointers, so the leak's stacks are too short for a suppression to
# name it. The program uses no portal (no file dialog, no screenshot, no URL
# opened).
if(LABWORKS_SANITIZE)
    list(APPEND LABWORKS_TEST_ENV QT_NO_XDG_DESKTOP_PORTAL=1)
endif()
if(BUILD_TESTING)
    file(MAKE_DIRECTORY "${LABWORKS_TEST_RUNTIME_DIR}")
    file(CHMOD "${LABWORKS_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()

# labworks_add_test(name SOURCES a.cpp b.cpp LIBS lib...): one Qt Test executable,
# registered with CTest, run offscreen in the build folder.
function(labworks_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES MACOSX_BUNDLE OFF)
    target_link_libraries(${name} PRIVATE labworks_flags Qt6::Test ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${LABWORKS_TEST_ENV}" TIMEOUT 600)
endfunction()
