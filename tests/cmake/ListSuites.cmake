# Run after a test program is linked: lists its test suites and writes one ctest entry per
# suite, so that a process runs a whole suite (a sanitizer build pays for every process start)
# while `ctest -R Suite` still picks a suite by name.
#
# cmake -D EXE=<program> -D PROGRAM=<name> -D OUT=<file> -D WORKDIR=<dir> -D LOCK=<resource or empty>
#       -D ENV=<a=b;c=d> -P ListSuites.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env ${ENV} "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 300)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# Parameter comments may hold anything, even the list separator: drop them first.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
# A suite line starts in column 0 and ends its name with '.'; its cases follow, indented.
string(REGEX MATCHALL "\n[A-Za-z0-9_/]+\\.[^\n]*(\n  [^\n]*)*" blocks "\n${listing}")

set(content "# Written by ListSuites.cmake from `${PROGRAM} --gtest_list_tests`.\n")
set(count 0)
foreach(block IN LISTS blocks)
  string(REGEX MATCH "[A-Za-z0-9_/]+" suite "${block}")
  string(REGEX MATCHALL "\n  " cases "${block}")
  list(LENGTH cases cases)
  # A suite may take a while on a loaded machine; a hung case still ends the run.
  math(EXPR timeout "300 + 30 * ${cases}")
  set(name "${PROGRAM}.${suite}")
  string(APPEND content
    "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT [==[${ENV}]==] TIMEOUT ${timeout} LABELS [==[${PROGRAM}]==]")
  if(LOCK)
    string(APPEND content " RESOURCE_LOCK [==[${LOCK}]==]")
  endif()
  string(APPEND content ")\n")
  math(EXPR count "${count} + 1")
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUT}" "${content}")
