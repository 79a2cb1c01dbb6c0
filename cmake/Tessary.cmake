# Shared build rules of the project's targets.

set(TESSARY_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 at -O2 warns falsely on `"literal" + std::string` (a -Wrestrict false positive).
  list(APPEND TESSARY_WARNINGS -Wno-restrict)
endif()

function(tessary_sanitize target)
  if(TESSARY_SANITIZE STREQUAL "address,undefined")
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(TESSARY_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# Sources of a target: the SOURCES given, plus every .cpp in the GLOB folders (default: the
# current one when neither is given).
function(tessary_collect_sources out)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES" ${ARGN})
  if(NOT ARG_GLOB AND NOT ARG_SOURCES)
    set(ARG_GLOB ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources ${ARG_SOURCES})
  foreach(dir IN LISTS ARG_GLOB)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tessary_library(NAME [GLOB dir...] [SOURCES file...] DEPS target...)
# A static library of every .cpp in the listed folders (default: the current one).
function(tessary_library name)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  tessary_collect_sources(sources GLOB ${ARG_GLOB} SOURCES ${ARG_SOURCES})
  if(NOT sources)
    # Headers only, so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${TESSARY_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
  tessary_sanitize(${name})
endfunction()

# tessary_module(NAME [GLOB dir...] [SOURCES file...] DEPS target...)
# A shared library: the loadable module. The static libraries are linked into it alone, so
# every process-wide object (dispatcher, settings database, facilities, singletons) exists once.
function(tessary_module name)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES;DEPS" ${ARGN})
  tessary_collect_sources(sources GLOB ${ARG_GLOB} SOURCES ${ARG_SOURCES})
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${TESSARY_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  # Unresolved symbols are errors here, not at load time.
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  tessary_sanitize(${name})
endfunction()

# tessary_test(NAME LABELS label... [GLOB dir...] [SOURCES file...] DEPS target... [ENV k=v...])
# One GoogleTest executable; each of its tests is a CTest test carrying the labels.
function(tessary_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;GLOB;SOURCES;DEPS;ENV" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  tessary_collect_sources(sources GLOB ${ARG_GLOB} SOURCES ${ARG_SOURCES})
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${TESSARY_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  tessary_sanitize(${name})
  include(GoogleTest)
  set(env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
          "TESSARY_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${ARG_ENV})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  # Properties whose values are lists do not survive gtest_discover_tests' PROPERTIES, so a
  # script that runs after discovery sets them on every test of this executable.
  set(props_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${props_script}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    LABELS \"${ARG_LABELS}\" ENVIRONMENT \"${env}\" TIMEOUT ${ARG_TIMEOUT})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props_script})
endfunction()
