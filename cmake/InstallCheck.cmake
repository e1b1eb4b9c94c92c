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
    run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr)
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
        usr/share/icons/hicolor/256x256/apps/kestrova.png)
    if(NOT EXISTS ${root}/${path})
        message(FATAL_ERROR "not installed: ${path}")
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
