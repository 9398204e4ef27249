# The warnings every target of ours is built with: link menu_warnings
# PRIVATE, so that a target's warnings are its own and reach no user of it.
if(NOT TARGET menu_warnings)
  add_library(menu_warnings INTERFACE)
  target_compile_options(menu_warnings INTERFACE -Wall -Wextra)
endif()
