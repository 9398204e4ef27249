# Where an installed system puts its files (the usual folders under the
# prefix), and the rules that put them there: the three programs and the
# pack, the editor's start-up picture, desktop entries, icons, manual pages
# and the README.
include(GNUInstallDirs)
set(MENURUN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/menurun)
set(MENURUN_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/menurun)

find_program(GZIP gzip REQUIRED)

install(TARGETS menucheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Only the Qt platform is installed as a Linux system's programs.
if(NOT MENURUN_PLATFORM STREQUAL "qt")
  return()
endif()
install(TARGETS menurun spotedit menurun-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/spotedit.bmp DESTINATION ${MENURUN_INSTALL_DATADIR})

set(resources ${CMAKE_SOURCE_DIR}/resources)
install(FILES ${resources}/desktop/menurun.desktop ${resources}/desktop/spotedit.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Icons: the drawings as they are, and 48-pixel renderings for desktops
# that want bitmaps.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_sizes 48)
set(rendered_icons)
foreach(program menurun spotedit)
  set(drawing ${resources}/icons/${program}.svg)
  install(FILES ${drawing} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size ${icon_sizes})
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${program}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${drawing}
      DEPENDS ${drawing}
      COMMENT "Rendering the ${size}-pixel icon of ${program}")
    list(APPEND rendered_icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endforeach()

# Manual pages, compressed as Debian keeps them (no name or time stamp in
# the gzip header, so a rebuild gives the same bytes).
set(manual_pages)
foreach(program menurun spotedit menucheck menurun-pack)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${program}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${GZIP} -9 -n -f -k ${page}
    DEPENDS ${page}
    COMMENT "Compressing the manual page of ${program}")
  list(APPEND manual_pages ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${MENURUN_INSTALL_DOCDIR})

# Made with every build, so that an install finds them.
add_custom_target(desktop_files ALL DEPENDS ${rendered_icons} ${manual_pages})
