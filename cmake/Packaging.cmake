# The Debian package of the three programs (`make package`): what
# cmake --install puts under the prefix, placed under /usr, with the
# package's copyright file and changelog. Library dependencies are computed
# from the programs by dpkg-shlibdeps.
set(MENURUN_MAINTAINER "Menurun developers <menurun@example.org>")
set(MENURUN_PACKAGE_RELEASE 1)
set(MENURUN_PACKAGE_VERSION ${PROJECT_VERSION}-${MENURUN_PACKAGE_RELEASE})
string(TIMESTAMP MENURUN_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(changelog ${CMAKE_BINARY_DIR}/package/changelog.Debian)
configure_file(${CMAKE_SOURCE_DIR}/resources/package/changelog.Debian.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${GZIP} -9 -n -f -k ${changelog}
  DEPENDS ${changelog}
  COMMENT "Compressing the package's changelog")
add_custom_target(package_files ALL DEPENDS ${changelog}.gz)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright ${changelog}.gz DESTINATION ${MENURUN_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME menurun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MENURUN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture menus that start programs and documents")
set(CPACK_PACKAGE_DESCRIPTION
  "A picture menu is a start-up screen made of pictures: menurun shows it in a\n"
  "window exactly the size of its picture, lights each button under the pointer\n"
  "from a highlighted copy of the picture, plays sounds and clips, and starts\n"
  "programs, opens documents or changes menus on a click. spotedit is the editor\n"
  "in which the author marks the buttons, menucheck lists the faults of a\n"
  "project before it is handed on, and menurun-pack copies a project with\n"
  "everything the programs need onto a USB stick or into a disc image that\n"
  "plays on other Linux machines.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MENURUN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The clips and sounds play through GStreamer plugins (the sounds through
# ALSA where no sound server runs), which no program links against, and
# GStreamer's own libraries, which the player opens at the first clip or
# sound (so dpkg-shlibdeps does not see them); the dialogs are drawn in MS
# Sans Serif of fonts-wine, the face of their templates; menurun-pack
# gathers those plugins, libraries and fonts from the system into every
# hand-on copy. Its disc images are written by xorriso, which a copy into a
# folder does without.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libgstreamer1.0-0, libgstreamer-plugins-base1.0-0, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-alsa, fonts-dejavu-core, fonts-dejavu-extra, fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xorriso")
include(CPack)
