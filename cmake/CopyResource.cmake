# Copies a resource into the bundle with @KESTROVA_VERSION@ replaced, so that the screens show
# the version the program reports, from the project's one version number.
#   cmake -DSOURCE=... -DDESTINATION=... -DKESTROVA_VERSION=... -P CopyResource.cmake
configure_file(${SOURCE} ${DESTINATION} @ONLY)
