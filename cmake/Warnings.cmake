# The warnings every target of ours is built with: link menu_warnings
# PRIVATE, so that a target's warnings are its own and reach no user of it.
if(NOT TARGET menu_warnings)
  add_library(menu_warnings INTERFACE)
  target_compile_options(menu_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual)
  # CI builds with warnings as errors; a developer's build only shows them.
  option(MENURUN_WERROR "Treat warnings as errors" OFF)
  if(MENURUN_WERROR)
    target_compile_options(menu_warnings INTERFACE -Werror)
  endif()
endif()
