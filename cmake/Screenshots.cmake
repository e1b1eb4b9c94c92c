# The README's pictures of every screen, made by the application itself under a driver script:
#   cmake --build build --target screenshots    rewrites docs/screenshots/*.png
# and a test that the script still runs through to its end on the current screens.
if(NOT TARGET kestrova)
    return()
endif()

set(screenshot_script ${PROJECT_SOURCE_DIR}/docs/screenshots.script)
# The check-up's pictures need a reader that answers what the screen shows: a driver in Python.
set(checkup_screenshots ${PROJECT_SOURCE_DIR}/docs/checkup-screenshots.py)
find_program(KESTROVA_PYTHON3 python3)
if(NOT KESTROVA_PYTHON3)
    set(KESTROVA_PYTHON3 ${CMAKE_COMMAND} -E echo "python3 is missing: not taking the check-up's screenshots;")
endif()
add_custom_target(screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/docs/screenshots
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/screenshots-documents
    COMMAND kestrova --headless --scale 1 --ppi 163 --documents ${CMAKE_BINARY_DIR}/screenshots-documents --script ${screenshot_script}
    COMMAND ${KESTROVA_PYTHON3} ${checkup_screenshots} $<TARGET_FILE:kestrova> ${KESTROVA_BUNDLE_DIR}/kestrova.sqlitedb
        ${CMAKE_BINARY_DIR}/screenshots-documents ${PROJECT_SOURCE_DIR}/docs/screenshots
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/docs
    DEPENDS kestrova bundle ${screenshot_script} ${checkup_screenshots}
    COMMENT "Taking the README's screenshots"
    VERBATIM)

if(KESTROVA_BUILD_TESTS)
    set(scratch ${CMAKE_BINARY_DIR}/screenshots-check)
    add_test(NAME docs.screenshots
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:kestrova> -DSCRIPT=${screenshot_script} -DSCRATCH=${scratch}
            -P ${PROJECT_SOURCE_DIR}/cmake/ScreenshotsCheck.cmake)
endif()
