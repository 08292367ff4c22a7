# GoogleTest for the tests, and one way to register a test program for either platform.
#
# On Linux the cases are discovered one by one. The Windows build runs each test program as
# one test: under Wine (CMAKE_CROSSCOMPILING_EMULATOR) listing the cases would start Wine at
# build time, and every program needs the Wine session that the wine_session fixture starts.
# With QUORVANE_WINDOWS_TEST_RUNNER=native, ctest on Windows starts the .exe files directly.
if(WIN32)
  # Debian's libgtest-dev ships GoogleTest's sources; they build with the cross compiler.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

  if(QUORVANE_WINDOWS_TEST_RUNNER STREQUAL "wine")
    set(quorvane_wine_session ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh)
    add_test(NAME wine_session_start COMMAND ${quorvane_wine_session} start ${QUORVANE_WINE_SESSION})
    add_test(NAME wine_session_stop COMMAND ${quorvane_wine_session} stop ${QUORVANE_WINE_SESSION})
    set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 180)
    set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session)
  endif()
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# quorvane_add_gtest(TARGET [ENVIRONMENT VAR=VALUE...] [TIMEOUT SECONDS])
function(quorvane_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TIMEOUT" "ENVIRONMENT")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(WIN32)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${ARG_ENVIRONMENT}")
    if(QUORVANE_WINDOWS_TEST_RUNNER STREQUAL "wine")
      set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine_session)
    endif()
  else()
    gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 30
                         PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()
