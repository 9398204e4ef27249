# The icon and the version information of the Windows programs, compiled
# into each by windres. The icon is drawn at build time from the program's
# drawing in resources/icons/ at the sizes Windows shows (16 to 48 pixels
# for lists, menus and the task bar; 256 for large views) by rsvg-convert,
# and ImageMagick's convert puts the pictures together into one .ico.
#
#   menurun_windows_resources(<target> <icon> <description>)
#
# <icon> names resources/icons/<icon>.svg; <description> is what Windows
# shows as the program's description. The icon's resource id is the one the
# programs load their window icon by (IDR_MAINFRAME, resources/resources.h).
if(NOT WIN32)
  return()
endif()
enable_language(RC)
find_program(MENURUN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(MENURUN_ICON_CONVERT convert REQUIRED)

file(STRINGS ${PROJECT_SOURCE_DIR}/resources/resources.h icon_line REGEX "IDR_MAINFRAME = [0-9]+")
string(REGEX MATCH "[0-9]+" MENURUN_ICON_ID "${icon_line}")
if(NOT MENURUN_ICON_ID)
  message(FATAL_ERROR "resources/resources.h names no IDR_MAINFRAME")
endif()

function(menurun_windows_resources target icon description)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(drawing ${PROJECT_SOURCE_DIR}/resources/icons/${icon}.svg)
  set(MENURUN_ICON_FILE ${folder}/${icon}.ico)
  set(pictures)
  set(commands)
  foreach(size 16 24 32 48 256)
    set(picture ${folder}/${icon}-${size}.png)
    list(APPEND pictures ${picture})
    list(APPEND commands COMMAND ${MENURUN_RSVG_CONVERT} -w ${size} -h ${size} -o ${picture} ${drawing})
  endforeach()
  add_custom_command(OUTPUT ${MENURUN_ICON_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${commands}
    COMMAND ${MENURUN_ICON_CONVERT} ${pictures} ${MENURUN_ICON_FILE}
    DEPENDS ${drawing}
    COMMENT "Drawing the icon ${icon}.ico"
    VERBATIM)

  set(MENURUN_PROGRAM ${target})
  set(MENURUN_DESCRIPTION ${description})
  set(script ${folder}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${MENURUN_ICON_FILE})
endfunction()
