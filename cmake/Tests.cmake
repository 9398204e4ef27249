# One test program per source file, so a new test file needs no edit here.
# menurun_add_tests(DIR <folder> LIBS <libs...> [PATTERN <glob>] [EXCLUDE <names...>] [ENV <VAR=value...>]
#                   [LABEL <label>] [TIMEOUT <s>])
# EXCLUDE names source files (without .cpp) of the folder that are not built.
# Each program's main is tests/support/test_main.cpp (target test_main).
function(menurun_add_tests)
  cmake_parse_arguments(ARG "" "DIR;LABEL;TIMEOUT;PATTERN" "LIBS;ENV;EXCLUDE" ${ARGN})
  if(NOT ARG_PATTERN)
    set(ARG_PATTERN "*_test.cpp")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/${ARG_PATTERN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    if(name IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    set(target ${ARG_LABEL}_${name})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} test_main GTest::gtest menu_warnings)
    add_dependencies(test_programs ${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${ARG_LABEL}.${name} COMMAND ${target})
    # A test program run by an emulator sees the build machine's files
    # under the emulator's name for its root (cmake/mingw-w64.cmake).
    set_tests_properties(${ARG_LABEL}.${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
      FIXTURES_REQUIRED test_programs
      ENVIRONMENT "MENURUN_SOURCE_DIR=${MENURUN_EMULATOR_ROOT}${CMAKE_SOURCE_DIR};MENURUN_BINARY_DIR=${MENURUN_EMULATOR_ROOT}${CMAKE_BINARY_DIR};${ARG_ENV}")
  endforeach()
endfunction()
