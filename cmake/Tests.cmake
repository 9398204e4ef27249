# One test program per source file, so a new test file needs no edit here.
# menurun_add_tests(DIR <folder> LIBS <libs...> [PATTERN <glob>] [EXCLUDE <names...>] [ENV <VAR=value...>]
#                   [LABEL <label>] [PREFIX <prefix>] [TIMEOUT <s>])
# EXCLUDE names source files (without .cpp) of the folder that are not built;
# PREFIX comes before each file's name in its program's and test's names (a
# system's own cases beside the shared file of the same name).
# Each program's main is tests/support/test_main.cpp (target test_main).
function(menurun_add_tests)
  cmake_parse_arguments(ARG "" "DIR;LABEL;TIMEOUT;PATTERN;PREFIX" "LIBS;ENV;EXCLUDE" ${ARGN})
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
    set(target ${ARG_LABEL}_${ARG_PREFIX}${name})
    set(test ${ARG_LABEL}.${ARG_PREFIX}${name})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} test_main GTest::gtest menu_warnings)
    add_dependencies(test_programs ${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${test} COMMAND ${target})
    # A test program run by an emulator sees the build machine's files
    # under the emulator's name for its root (cmake/mingw-w64.cmake).
    set_tests_properties(${test} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
      FIXTURES_REQUIRED test_programs
      ENVIRONMENT "MENURUN_SOURCE_DIR=${MENURUN_EMULATOR_ROOT}${CMAKE_SOURCE_DIR};MENURUN_BINARY_DIR=${MENURUN_EMULATOR_ROOT}${CMAKE_BINARY_DIR};${ARG_ENV}")
  endforeach()
endfunction()
