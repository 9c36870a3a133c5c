# Shared build settings for every target of the suite.

# The runnable program folder: programs at the top, link libraries in dll/,
# address-range files in relate/, companion programs in TOOLS/.
set(LADIX_PROGRAM_DIR "${CMAKE_BINARY_DIR}/bin")
set(LADIX_DLL_DIR "${LADIX_PROGRAM_DIR}/dll")
set(LADIX_RELATE_DIR "${LADIX_PROGRAM_DIR}/relate")
set(LADIX_TOOLS_DIR "${LADIX_PROGRAM_DIR}/TOOLS")
# Test doubles (fake libraries in program folders of their own) stay out of
# the program folder.
set(LADIX_TEST_DOUBLES_DIR "${CMAKE_BINARY_DIR}/test-doubles")
file(MAKE_DIRECTORY "${LADIX_PROGRAM_DIR}" "${LADIX_DLL_DIR}" "${LADIX_RELATE_DIR}" "${LADIX_TOOLS_DIR}")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests-bin")

# ladix_program_folder(target ...): targets that fill the program folder
# (programs, link libraries, generated data). The top level gathers them into
# the `programs` target, which the run command builds instead of everything:
# the tests and benchmarks are most of the build.
function(ladix_program_folder)
  set_property(GLOBAL APPEND PROPERTY LADIX_PROGRAM_FOLDER_TARGETS ${ARGN})
endfunction()

add_library(ladix_options INTERFACE)
target_compile_options(ladix_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
# GCC 12's optimizer reports overlap and overflow inside inlined std::string
# and std::vector code that cannot happen (restrict, stringop-overflow,
# maybe-uninitialized); the debug build keeps them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(ladix_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-stringop-overflow -Wno-maybe-uninitialized>)
endif()
if(LADIX_WERROR)
  target_compile_options(ladix_options INTERFACE -Werror)
endif()
if(LADIX_SANITIZE)
  target_compile_options(ladix_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ladix_options INTERFACE -fsanitize=address,undefined)
endif()

# ladix_library(name SOURCES ... [LIBS ...]): one area's static library.
function(ladix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # Headers are included by area ("model/InsSys.h"), so the source root is
  # the one include folder.
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ladix_options ${ARG_LIBS})
endfunction()

# The tests on a virtual display share the resource `display`: each takes one
# of its LADIX_DISPLAY_TESTS_AT_ONCE slots, so that however many jobs CTest
# runs, only that many of them run at once. Started together on a loaded
# machine, more of them make each other's windows paint too late.
set(LADIX_RUN_ON_DISPLAY "${PROJECT_SOURCE_DIR}/testsupport/wx/run-on-display.sh")
set(CTEST_RESOURCE_SPEC_FILE "${CMAKE_BINARY_DIR}/ctest-resources.json")
file(WRITE "${CTEST_RESOURCE_SPEC_FILE}"
  "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"display\": [{\"id\": \"0\", \"slots\": ${LADIX_DISPLAY_TESTS_AT_ONCE}}]}]}\n")

# ladix_test(name LABEL unit|gui|e2e [DISPLAY] SOURCES ... [LIBS ...]
# [PROPERTIES prop value ...]): a GoogleTest executable registered with CTest
# under its label, so the kinds of test can be run apart (ctest -L unit). By
# default each program is one CTest test (starting a sanitized process per
# case costs more than most cases take); -DLADIX_TEST_PER_CASE=ON registers
# every case on its own instead. PROPERTIES are further CTest properties of
# the program's test, or of each of its cases.
# GUI tests, and tests of other labels marked DISPLAY, run on a virtual
# display of their own (run-on-display.sh, not `xvfb-run -a`, which can hand
# a test a display it does not own when many start together) and take a
# `display` slot; the leaks the GTK stack keeps for the life of a process are
# not reported.
function(ladix_test name)
  cmake_parse_arguments(ARG "DISPLAY" "LABEL" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ladix_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LADIX_PROGRAM_DIR="${LADIX_PROGRAM_DIR}"
    LADIX_TEST_DOUBLES_DIR="${LADIX_TEST_DOUBLES_DIR}"
    LADIX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    LADIX_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  if(ARG_LABEL STREQUAL "gui" OR ARG_DISPLAY)
    add_test(NAME ${name} COMMAND ${LADIX_RUN_ON_DISPLAY} -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${LADIX_TEST_TIMEOUT}
      RESOURCE_GROUPS display:1
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/gui-leaks.supp:print_suppressions=0"
      ${ARG_PROPERTIES})
  elseif(LADIX_TEST_PER_CASE)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${LADIX_TEST_TIMEOUT} ${ARG_PROPERTIES}
      DISCOVERY_TIMEOUT 60)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${LADIX_TEST_TIMEOUT} ${ARG_PROPERTIES})
  endif()
endfunction()

# ladix_benchmark(name SOURCES ... [LIBS ...]): a Google Benchmark program,
# built but not run by the tests.
function(ladix_benchmark name)
  if(NOT LADIX_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ladix_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE LADIX_PROGRAM_DIR="${LADIX_PROGRAM_DIR}")
endfunction()

# ladix_link_library(name SOURCES ... [LIBS ...]): a shared link library
# placed in the program folder's dll/ as <name>.so, loaded at run time.
function(ladix_link_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${LADIX_DLL_DIR}"
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE ladix_options ${ARG_LIBS})
  ladix_program_folder(${name})
endfunction()

# ladix_program(name SOURCES ... [LIBS ...]): a program in the program folder.
function(ladix_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${LADIX_PROGRAM_DIR}")
  target_link_libraries(${name} PRIVATE ladix_options ${ARG_LIBS})
  ladix_program_folder(${name})
endfunction()

# ladix_area(name [DISPLAY] [LIBS ...] [TEST_LIBS ...] [EXCLUDE file ...]
# [ISOLATE file ...]): the usual shape of an area folder. Every .cpp beside
# the CMakeLists.txt but the EXCLUDEd ones (a program's main) goes into the
# area's library. The unit test files, tests/*.cpp, are linked together into
# one program, <name>_unit: a sanitized link costs more than most of its
# tests take to run. A file named *_e2e.cpp (label e2e) or *_gui.cpp (label
# gui) is a program of its own, <name>_<file>: those start emulators,
# pseudo-terminals or a wx application that other tests of the process would
# share. So is each ISOLATEd unit file (named tests/<file>.cpp): one that
# changes what the whole process sees (environment variables, the file-size
# limit), forks in a death test or keeps once-per-run state. With DISPLAY
# every test program runs on a virtual display. Every bench/*.cpp is one
# benchmark program. ladix_test_program() answers which program holds a
# test file, for the dependencies and definitions one file needs.
function(ladix_area name)
  cmake_parse_arguments(ARG "DISPLAY" "" "LIBS;TEST_LIBS;EXCLUDE;ISOLATE" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(_x ${ARG_EXCLUDE})
    list(REMOVE_ITEM _sources "${CMAKE_CURRENT_SOURCE_DIR}/${_x}")
  endforeach()
  if(NOT _sources)
    return()
  endif()
  ladix_library(${name} SOURCES ${_sources} LIBS ${ARG_LIBS})
  set(_display)
  if(ARG_DISPLAY)
    set(_display DISPLAY)
  endif()
  foreach(_x ${ARG_ISOLATE})
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests/${_x}")
      message(FATAL_ERROR "ladix_area(${name}): ISOLATE names tests/${_x}, which does not exist")
    endif()
  endforeach()
  file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  set(_unit_files)
  foreach(_t ${_tests})
    get_filename_component(_stem "${_t}" NAME_WE)
    get_filename_component(_file "${_t}" NAME)
    set(_label unit)
    if(_stem MATCHES "_e2e$")
      set(_label e2e)
    elseif(_stem MATCHES "_gui$")
      set(_label gui)
    endif()
    if(_label STREQUAL "unit" AND NOT _file IN_LIST ARG_ISOLATE)
      list(APPEND _unit_files "${_t}")
      set_property(GLOBAL PROPERTY LADIX_TEST_PROGRAM_${name}_${_stem} ${name}_unit)
    else()
      ladix_test(${name}_${_stem} LABEL ${_label} ${_display} SOURCES "${_t}" LIBS ${name} ${ARG_TEST_LIBS})
      set_property(GLOBAL PROPERTY LADIX_TEST_PROGRAM_${name}_${_stem} ${name}_${_stem})
      set_property(GLOBAL APPEND PROPERTY LADIX_TEST_PROGRAMS_${name} ${name}_${_stem})
    endif()
  endforeach()
  if(_unit_files)
    # The whole area's unit tests in one process take a few times as long as
    # one file's did, more so on a loaded machine; a case of its own keeps the
    # usual limit.
    set(_timeout ${LADIX_TEST_TIMEOUT})
    if(NOT LADIX_TEST_PER_CASE)
      math(EXPR _timeout "${LADIX_TEST_TIMEOUT} * 3")
    endif()
    ladix_test(${name}_unit LABEL unit ${_display} SOURCES ${_unit_files} LIBS ${name} ${ARG_TEST_LIBS}
      PROPERTIES TIMEOUT ${_timeout})
    set_property(GLOBAL APPEND PROPERTY LADIX_TEST_PROGRAMS_${name} ${name}_unit)
  endif()
  file(GLOB _benches CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp")
  foreach(_b ${_benches})
    get_filename_component(_stem "${_b}" NAME_WE)
    ladix_benchmark(${name}_${_stem} SOURCES "${_b}" LIBS ${name} ${ARG_TEST_LIBS})
    if(TARGET ${name}_${_stem})
      set_property(GLOBAL APPEND PROPERTY LADIX_BENCH_PROGRAMS_${name} ${name}_${_stem})
    endif()
  endforeach()
endfunction()

# ladix_test_program(var area stem): sets var to the test program of the area
# that holds tests/<stem>.cpp (<area>_unit or a program of its own), empty
# when there is none.
function(ladix_test_program var area stem)
  get_property(_program GLOBAL PROPERTY LADIX_TEST_PROGRAM_${area}_${stem})
  set(${var} "${_program}" PARENT_SCOPE)
endfunction()

# ladix_test_programs(var area [BENCHMARKS]): sets var to every test program
# of the area, and with BENCHMARKS to its benchmark programs too.
function(ladix_test_programs var area)
  get_property(_programs GLOBAL PROPERTY LADIX_TEST_PROGRAMS_${area})
  if("BENCHMARKS" IN_LIST ARGN)
    get_property(_benches GLOBAL PROPERTY LADIX_BENCH_PROGRAMS_${area})
    list(APPEND _programs ${_benches})
  endif()
  set(${var} "${_programs}" PARENT_SCOPE)
endfunction()
