# The browser build (emcmake cmake -B build-web -DKESTROVA_NATIVE_BUNDLE=<native build>/kestrova.bundle).
# Everything above the backends builds unchanged; the libraries the native build takes from
# pkg-config come from sources fetched by web/fetch-sources.sh, and the drawing and window
# libraries are replaced by the canvas modules beside CoreGraphics and the browser backend.

set(KESTROVA_WEB ON)
set(KESTROVA_WEB_SOURCES ${CMAKE_BINARY_DIR}/web-sources CACHE PATH "Where the browser build's third-party sources are fetched to")
set(KESTROVA_NATIVE_BUNDLE "" CACHE PATH "The bundle a native build wrote (its generator draws with Cairo, which the browser build lacks)")
if(NOT KESTROVA_NATIVE_BUNDLE OR NOT EXISTS ${KESTROVA_NATIVE_BUNDLE}/kestrova.sqlitedb)
    message(FATAL_ERROR "KESTROVA_NATIVE_BUNDLE must name a native build's kestrova.bundle")
endif()

execute_process(COMMAND ${PROJECT_SOURCE_DIR}/web/fetch-sources.sh ${KESTROVA_WEB_SOURCES} RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "Fetching the browser build's sources failed")
endif()

# Self-registering classes need their whole archives, as in the native build.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

set(web_flags -fexceptions)
add_compile_options(${web_flags})
add_link_options(${web_flags})

set(src ${KESTROVA_WEB_SOURCES})
add_library(web_pugixml STATIC ${src}/pugixml/src/pugixml.cpp)
target_include_directories(web_pugixml SYSTEM PUBLIC ${src}/pugixml/src)
# Parsing the layouts holds up the page's first frame, so the parser is built for speed.
target_compile_options(web_pugixml PRIVATE -O3)

file(GLOB plist_sources ${src}/libplist/src/*.c ${src}/libplist/libcnary/node.c ${src}/libplist/libcnary/node_list.c)
add_library(web_plist STATIC ${plist_sources})
target_include_directories(web_plist SYSTEM PUBLIC ${src}/libplist/include)
target_include_directories(web_plist PRIVATE ${src}/libplist/src ${src}/libplist/libcnary/include)
target_compile_definitions(web_plist PRIVATE HAVE_MEMMEM HAVE_STRPTIME HAVE_TIMEGM HAVE_GMTIME_R HAVE_LOCALTIME_R)
target_compile_options(web_plist PRIVATE -w)

add_library(web_sqlite3 STATIC ${src}/sqlite3/sqlite3.c)
target_include_directories(web_sqlite3 SYSTEM PUBLIC ${src}/sqlite3)
target_compile_definitions(web_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=0 SQLITE_DQS=0
    SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED SQLITE_OMIT_SHARED_CACHE)
target_compile_options(web_sqlite3 PRIVATE -Oz -w)

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${src}/include)

# What each pkg-config module of the native build is in the browser build; nothing for the
# drawing, font and window libraries the canvas takes the place of.
set(KESTROVA_WEB_PACKAGE_libplist-2.0 web_plist)
set(KESTROVA_WEB_PACKAGE_pugixml web_pugixml)
set(KESTROVA_WEB_PACKAGE_sqlite3 web_sqlite3)
set(KESTROVA_WEB_PACKAGE_nlohmann_json web_headers)
set(KESTROVA_WEB_PACKAGE_stb web_headers)

function(kestrova_web_package target pkg)
    if(DEFINED KESTROVA_WEB_PACKAGE_${pkg})
        target_link_libraries(${target} PUBLIC ${KESTROVA_WEB_PACKAGE_${pkg}})
    endif()
endfunction()

# The page's program: script, wasm and the bundle preloaded at /kestrova.bundle, with the page's
# files copied beside them. The picture database is most of the bundle and only the galleries
# read it, so it stays out of the preloaded data: the page fetches it once the program runs. The
# desktop and home-screen icons are never drawn by the program: the page links its own two.
function(kestrova_web_program target)
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    set(database ${KESTROVA_NATIVE_BUNDLE}/kestrova.sqlitedb)
    target_link_options(${target} PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,FS
        -sEXPORTED_FUNCTIONS=_main,_kestrova_tree,_kestrova_stack,_kestrova_center,_kestrova_longest_turn,_kestrova_content_arrived,_kestrova_accessible,_kestrova_press
        -lidbfs.js
        --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js
        --preload-file ${KESTROVA_NATIVE_BUNDLE}@/kestrova.bundle "SHELL:--exclude-file *.sqlitedb" "SHELL:--exclude-file */app_icon_*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js ${database})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/kestrova.sqlitedb
        COMMAND ${CMAKE_COMMAND} -E copy ${database} ${CMAKE_BINARY_DIR}/kestrova.sqlitedb
        DEPENDS ${database} VERBATIM)
    add_custom_target(${target}_database ALL DEPENDS ${CMAKE_BINARY_DIR}/kestrova.sqlitedb)
    foreach(file index.html manifest.webmanifest service-worker.js)
        configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
    endforeach()
    foreach(side 192 512)
        configure_file(${KESTROVA_NATIVE_BUNDLE}/app_icon_${side}.png ${CMAKE_BINARY_DIR}/icon-${side}.png COPYONLY)
    endforeach()
endfunction()
