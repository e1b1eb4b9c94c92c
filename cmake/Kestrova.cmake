# Shared build rules: every project target gets the same warnings, and each layer
# links exactly the layers the house design allows.

set(KESTROVA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
# g++ 12 reports -Wrestrict falsely for "literal" + std::string&& at -O2 (a known compiler fault).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND KESTROVA_WARNINGS -Wno-restrict)
endif()

function(kestrova_warnings target)
    target_compile_options(${target} PRIVATE ${KESTROVA_WARNINGS})
endfunction()

# kestrova_layer(<target> [DEPENDS <layer>...] [PACKAGES <pkg-config module>...])
# Builds every .cpp of the calling folder into a static library. Include paths are
# relative to the repository root.
# The layer's target once it has code; before that, what the layer builds on, recursively,
# so that a layer above a code-less one still links the layers beneath it.
function(kestrova_existing_layers layer out)
    if(TARGET ${layer})
        set(${out} ${layer} PARENT_SCOPE)
        return()
    endif()
    get_property(below GLOBAL PROPERTY KESTROVA_DEPENDS_${layer})
    set(found)
    foreach(dep IN LISTS below)
        kestrova_existing_layers(${dep} existing)
        list(APPEND found ${existing})
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(kestrova_layer target)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PACKAGES;SOURCES" ${ARGN})
    set_property(GLOBAL PROPERTY KESTROVA_DEPENDS_${target} ${ARG_DEPENDS})
    if(ARG_SOURCES)
        set(sources ${ARG_SOURCES})
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(NOT sources)
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(dep IN LISTS ARG_DEPENDS)
        kestrova_existing_layers(${dep} existing)
        if(existing)
            target_link_libraries(${target} PUBLIC ${existing})
        endif()
    endforeach()
    foreach(pkg IN LISTS ARG_PACKAGES)
        if(KESTROVA_WEB)
            kestrova_web_package(${target} ${pkg})
            continue()
        endif()
        string(MAKE_C_IDENTIFIER ${pkg} pkgvar)
        pkg_check_modules(PKG_${pkgvar} REQUIRED IMPORTED_TARGET ${pkg})
        target_link_libraries(${target} PUBLIC PkgConfig::PKG_${pkgvar})
    endforeach()
    kestrova_warnings(${target})
endfunction()

# kestrova_test_suite(<name> LIBS <target>...)
# One GoogleTest executable for every .cpp of the calling tests folder.
function(kestrova_test_suite name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    find_package(GTest REQUIRED)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} KestrovaTestSupport GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        KESTROVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        KESTROVA_BINARY_DIR="${PROJECT_BINARY_DIR}"
        KESTROVA_BUNDLE_DIR="${KESTROVA_BUNDLE_DIR}")
    kestrova_warnings(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
