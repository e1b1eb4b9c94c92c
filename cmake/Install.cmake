# Installing as a Linux desktop application: the program in bin, its bundle in share/kestrova
# (where NSBundle looks, relative to the program, when no bundle lies beside it), the menu
# entry and the icon; and a Debian package of the same tree.
include(GNUInstallDirs)

if(NOT TARGET kestrova)
    return()
endif()

install(TARGETS kestrova RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${KESTROVA_BUNDLE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrova)
install(FILES ${PROJECT_SOURCE_DIR}/resources/kestrova.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The generator draws the icon at each size the desktop's icon theme looks for.
foreach(side 16 32 48 64 128 256 512)
    install(FILES ${KESTROVA_BUNDLE_DIR}/app_icon_${side}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps RENAME kestrova.png)
endforeach()
if(NOT KESTROVA_WEB)
    add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrova)
set(CPACK_PACKAGE_VENDOR "The Kestrova developers")
set(CPACK_PACKAGE_CONTACT "The Kestrova developers <packaging@kestrova.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vision self-test: eye chart, colour plates, colour ordering, illusions")
# Lines of at most 80 characters, as the package's description is shown.
set(CPACK_PACKAGE_DESCRIPTION "A vision self-test application: a true-size eye chart, colour-vision test\nplates, a colour-ordering test and an optical-illusion gallery.\nA screening aid, not a diagnosis.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages come from dpkg-shlibdeps, but for the window's, which the program
# opens only when it shows a window; the screens' text is set in the Liberation families, which
# fontconfig finds only when they are installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libsdl2-2.0-0, libwayland-client0")
set(CPACK_STRIP_FILES ON)
include(CPack)

# A test of the installed tree and of the package: each is unpacked into a scratch root and
# started headless with a script that only terminates.
if(KESTROVA_BUILD_TESTS)
    add_test(NAME install.destdir
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DMODE=install
            -DSCRATCH=${CMAKE_BINARY_DIR}/install-check/destdir -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
    add_test(NAME install.package
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DMODE=package
            -DSCRATCH=${CMAKE_BINARY_DIR}/install-check/package -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
    set_tests_properties(install.destdir install.package PROPERTIES RESOURCE_LOCK install-check TIMEOUT 300)
endif()
