cmake_policy(VERSION 3.25)
# Installs the build into a scratch root (MODE install: cmake --install with DESTDIR; MODE package:
# the Debian package unpacked with dpkg -x), checks that every piece is in its place and starts
# the installed program headless with a script that only asks for the screen stack and terminates.
#   cmake -DBUILD_DIR=... -DMODE=install|package -DSCRATCH=... -P InstallCheck.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(root ${SCRATCH}/root)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}\n${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "install")
    set(ENV{DESTDIR} ${root})
    run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr --strip)
    unset(ENV{DESTDIR})
elseif(MODE STREQUAL "package")
    run(${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}/out)
    file(GLOB packages ${SCRATCH}/out/kestrova_*.deb)
    list(LENGTH packages count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "expected one package in ${SCRATCH}/out, found: ${packages}")
    endif()
    run(dpkg-deb --field ${packages} Depends)
    message(STATUS "Depends: ${output}")
    foreach(needed libsdl2 libcairo2 libpango-1.0 libpangocairo-1.0 libsqlite3 libplist libpugixml libpng16 fonts-liberation2)
        string(FIND "${output}" "${needed}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "the package's Depends lacks ${needed}: ${output}")
        endif()
    endforeach()
    run(dpkg-deb --field ${packages} Maintainer)
    if(output MATCHES "localhost")
        message(FATAL_ERROR "the package's maintainer has no address one can write to: ${output}")
    endif()
    find_program(lintian lintian)
    if(lintian)
        execute_process(COMMAND ${lintian} --tag-display-limit 0 ${packages} OUTPUT_VARIABLE findings ERROR_VARIABLE findings)
        message(STATUS "lintian:\n${findings}")
        if(findings MATCHES "(^|\n)E: ")
            message(FATAL_ERROR "lintian finds errors in the package:\n${findings}")
        endif()
    endif()
    run(dpkg-deb --extract ${packages} ${root})
else()
    message(FATAL_ERROR "MODE must be install or package")
endif()

foreach(path
        usr/bin/kestrova
        usr/share/kestrova/Info.plist
        usr/share/kestrova/MainWindow.xml
        usr/share/kestrova/RootViewController.xml
        usr/share/kestrova/kestrova.sqlitedb
        usr/share/kestrova/46px-Snellen_chart.png
        usr/share/applications/kestrova.desktop
        usr/share/man/man1/kestrova.1.gz
        usr/share/doc/kestrova/copyright
        usr/share/doc/kestrova/changelog.gz)
    if(NOT EXISTS ${root}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
foreach(side 16 32 48 64 128 256 512)
    set(icon ${root}/usr/share/icons/hicolor/${side}x${side}/apps/kestrova.png)
    # The PNG header's width and height, four bytes each, big-endian.
    file(READ ${icon} size OFFSET 16 LIMIT 8 HEX)
    math(EXPR hex "${side}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "0000000" hex "${hex}")
    string(LENGTH "${hex}" digits)
    math(EXPR from "${digits} - 8")
    string(SUBSTRING "${hex}" ${from} 8 hex)
    if(NOT size STREQUAL "${hex}${hex}")
        message(FATAL_ERROR "the ${side} px icon is not ${side} x ${side}: ${size}")
    endif()
endforeach()

# Installed stripped: no symbol table, no debugging sections.
run(readelf --section-headers ${root}/usr/bin/kestrova)
if(output MATCHES "\\.symtab|\\.debug_")
    message(FATAL_ERROR "the installed kestrova is not stripped")
endif()

# The manual page names every option --help lists.
run(${root}/usr/bin/kestrova --help)
string(REGEX MATCHALL "--[a-z]+" options "${output}")
list(REMOVE_DUPLICATES options)
run(gzip -dc ${root}/usr/share/man/man1/kestrova.1.gz)
foreach(option IN LISTS options)
    string(REPLACE "-" "\\-" written "${option}")
    string(FIND "${output}" "${written}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the manual page lacks ${option}")
    endif()
endforeach()
file(STRINGS ${root}/usr/share/applications/kestrova.desktop entry)
if(NOT "Exec=kestrova" IN_LIST entry OR NOT "Icon=kestrova" IN_LIST entry)
    message(FATAL_ERROR "the menu entry does not start kestrova with its icon: ${entry}")
endif()
find_program(validator desktop-file-validate)
if(validator)
    run(${validator} ${root}/usr/share/applications/kestrova.desktop)
endif()

# Run from elsewhere, so that nothing but the program's own place can lead it to its bundle.
file(WRITE ${SCRATCH}/terminate.script "stack\nterminate\n")
execute_process(COMMAND ${root}/usr/bin/kestrova --headless --documents ${SCRATCH}/documents --script ${SCRATCH}/terminate.script
    WORKING_DIRECTORY ${SCRATCH}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed kestrova ended with ${status}:\n${output}\n${errors}")
endif()
if(NOT output MATCHES "\\[\"RootViewController\"\\]")
    message(FATAL_ERROR "the installed kestrova did not show its home menu:\n${output}\n${errors}")
endif()
message(STATUS "installed kestrova started on its home menu and terminated with status 0")
