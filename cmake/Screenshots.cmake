# The README's pictures of every screen, made by the application itself under a driver script:
#   cmake --build build --target screenshots    rewrites docs/screenshots/*.png
# and a test that the script still runs through to its end on the current screens.
if(NOT TARGET kestrova)
    return()
endif()

set(screenshot_script ${PROJECT_SOURCE_DIR}/docs/screenshots.script)
add_custom_target(screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/docs/screenshots
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/screenshots-documents
    COMMAND kestrova --headless --scale 1 --ppi 163 --documents ${CMAKE_BINARY_DIR}/screenshots-documents --script ${screenshot_script}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/docs
    DEPENDS kestrova ${screenshot_script}
    COMMENT "Taking the README's screenshots"
    VERBATIM)

if(KESTROVA_BUILD_TESTS)
    set(scratch ${CMAKE_BINARY_DIR}/screenshots-check)
    add_test(NAME docs.screenshots
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:kestrova> -DSCRIPT=${screenshot_script} -DSCRATCH=${scratch}
            -P ${PROJECT_SOURCE_DIR}/cmake/ScreenshotsCheck.cmake)
endif()
