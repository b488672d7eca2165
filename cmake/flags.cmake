# One interface target carries the language level, the warnings and Qt's safety
# defines; every target of ours links it.
add_library(labworks_flags INTERFACE)
target_compile_features(labworks_flags INTERFACE cxx_std_20)
target_compile_options(labworks_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor)
target_compile_definitions(labworks_flags INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS)

if(LABWORKS_SANITIZE)
    set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(labworks_flags INTERFACE ${_san})
    target_link_options(labworks_flags INTERFACE ${_san})
endif()

# Environment every test runs in: offscreen, a private runtime folder, and the
# known third-party leak reports silenced.
set(LABWORKS_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/xdg-runtime")
file(MAKE_DIRECTORY "${LABWORKS_TEST_RUNTIME_DIR}")
file(CHMOD "${LABWORKS_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(LABWORKS_TEST_ENV
    QT_QPA_PLATFORM=offscreen
    XDG_RUNTIME_DIR=${LABWORKS_TEST_RUNTIME_DIR}
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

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
