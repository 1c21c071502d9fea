# The heavy library headers every target precompiles.
set(JAMBRY_PCH_HEADERS <nlohmann/json.hpp> <fmt/format.h> <functional> <map> <memory> <optional> <string> <vector>)

# jambry_library(name DEPS ...): a static library of every .cpp under the folder of that name.
# Sources are globbed so that adding a class needs no edit here.
function(jambry_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # The heavy library headers are parsed once per build instead of once per source.
  if(name STREQUAL "engine")
    target_precompile_headers(engine PRIVATE ${JAMBRY_PCH_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM engine)
  endif()
endfunction()

# The test programs whose own code runs long (walks over every screen, whole roads of the game) are
# optimised under the sanitizer like the game: at -O0 they take about twice the CPU, more than their
# compile saves. The others compile unoptimised there.
set(JAMBRY_SANITIZE_OPTIMISED_TESTS app kitchen)

# jambry_test(folder LIBS ...): one GoogleTest executable per folder of tests/.
function(jambry_test folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${folder}_tests ${srcs} ${JAMBRY_SANITIZE_SOURCES})
  target_link_options(${folder}_tests PRIVATE ${JAMBRY_SANITIZE_LINK_OPTIONS})
  if(JAMBRY_SANITIZE AND NOT folder IN_LIST JAMBRY_SANITIZE_OPTIMISED_TESTS)
    # Under the sanitizer the test bodies compile unoptimised (about three times quicker than
    # -O1); the headers they share are precompiled once for them, with the same flags.
    if(NOT TARGET sanitizer_test_pch)
      add_library(sanitizer_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
      target_link_libraries(sanitizer_test_pch PRIVATE engine)
      target_compile_options(sanitizer_test_pch PRIVATE -O0)
      target_precompile_headers(sanitizer_test_pch PRIVATE ${JAMBRY_PCH_HEADERS})
    endif()
    target_compile_options(${folder}_tests PRIVATE -O0)
    target_precompile_headers(${folder}_tests REUSE_FROM sanitizer_test_pch)
  else()
    target_precompile_headers(${folder}_tests REUSE_FROM engine)
  endif()
  target_link_libraries(${folder}_tests PRIVATE ${ARG_LIBS} testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  set(props ENVIRONMENT "JAMBRY_ASSETS=${CMAKE_SOURCE_DIR}/assets")
  if(JAMBRY_SANITIZE)
    # Leak checks stay on; only the leaks of SDL's dynamically loaded graphics libraries are
    # suppressed (also in the programs the tests start).
    list(APPEND props ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  endif()
  if(folder STREQUAL "app")
    # The assembled game's tests (whole roads, kills at every write) are the slowest: a run with
    # no timing history yet starts them first, so they do not set the end of the run alone.
    list(APPEND props COST 100)
  endif()
  gtest_discover_tests(${folder}_tests DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()
