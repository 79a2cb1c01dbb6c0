# Shared build rules of the project's targets.
#
# The layer rule, as the build holds it: a library (tessary_library) never links a Linux backend
# (tessary_backend); only the executables (app/, the tests, the benchmarks) choose backends.
# tests/lint/include_rule_check.py holds the same rule for the #include lines.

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

# The sources named by SOURCES plus every .cpp in the GLOB folders (default: the current one).
function(_tessary_sources out)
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

# The targets tessary_backend made; a library in src/ that names one fails the configure step.
set_property(GLOBAL PROPERTY TESSARY_BACKENDS "")

# The first of deps that a library in folder (relative to the top) may not link: a backend, when
# folder lies in src/ outside src/platform/linux and src/platform/webext. "" when there is none.
function(tessary_refused_backend out folder)
  set(${out} "" PARENT_SCOPE)
  if(NOT folder MATCHES "^src/" OR folder MATCHES "^src/platform/(linux|webext)(/|$)")
    return()
  endif()
  get_property(backends GLOBAL PROPERTY TESSARY_BACKENDS)
  foreach(dep IN LISTS ARGN)
    if(dep IN_LIST backends OR dep MATCHES "^platform_(linux|webext)_")
      set(${out} ${dep} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# tessary_library(NAME [GLOB dir...] [SOURCES file...] DEPS target...)
# A static library of every .cpp in the listed folders (default: the current one). In src/,
# outside src/platform/linux and src/platform/webext, it may not link a backend.
function(tessary_library name)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  tessary_refused_backend(refused ${folder} ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
  if(refused)
    message(FATAL_ERROR "${name} links the backend ${refused}: only app/, the tests and the benchmarks choose backends")
  endif()
  _tessary_sources(sources GLOB ${ARG_GLOB} SOURCES ${ARG_SOURCES})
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

# tessary_backend(NAME [GLOB dir...] [SOURCES file...] DEPS target...)
# A platform backend: it defines what an interface of src/platform/<area> declares, and links
# that interface. An object library, so an executable that links it gets every definition
# whatever order the linker meets the interface and the backend in. Only executables link it.
function(tessary_backend name)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES;DEPS" ${ARGN})
  _tessary_sources(sources GLOB ${ARG_GLOB} SOURCES ${ARG_SOURCES})
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${TESSARY_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tessary_sanitize(${name})
  set_property(GLOBAL APPEND PROPERTY TESSARY_BACKENDS ${name})
endfunction()

# tessary_executable(NAME [GLOB dir...] [SOURCES file...] DEPS target...)
# An executable of the project (a benchmark, a test fixture, the app): warnings and sanitizers
# as for the libraries; src/ and tests/ on its include path. DEPS names the backends it runs on.
function(tessary_executable name)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES;DEPS" ${ARGN})
  _tessary_sources(sources GLOB ${ARG_GLOB} SOURCES ${ARG_SOURCES})
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${TESSARY_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  tessary_sanitize(${name})
endfunction()

# tessary_module(NAME [GLOB dir...] [SOURCES file...] DEPS target...)
# A shared library: the loadable module, where the backends are chosen. The static libraries are
# linked into it alone, so every process-wide object (dispatcher, settings database, facilities,
# singletons) exists once.
function(tessary_module name)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES;DEPS" ${ARGN})
  _tessary_sources(sources GLOB ${ARG_GLOB} SOURCES ${ARG_SOURCES})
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
# SERIAL_MATCHING regex: the tests whose names match run alone (RUN_SERIAL), for tests whose
# answers follow libvlc's own timing and suffer when the machine is loaded by other tests.
function(tessary_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;SERIAL_MATCHING" "LABELS;GLOB;SOURCES;DEPS;ENV" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  tessary_executable(${name} GLOB ${ARG_GLOB} SOURCES ${ARG_SOURCES}
    DEPS ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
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
  if(ARG_SERIAL_MATCHING)
    file(APPEND ${props_script}
      "foreach(test IN LISTS ${name}_TESTS)\n"
      "  if(test MATCHES \"${ARG_SERIAL_MATCHING}\")\n"
      "    set_tests_properties(\${test} PROPERTIES RUN_SERIAL TRUE)\n"
      "  endif()\n"
      "endforeach()\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props_script})
endfunction()

# tessary_add_folders([OPTIONAL] folder...)
# Adds the folders in the order given. OPTIONAL folders are skipped while they do not exist.
function(tessary_add_folders)
  cmake_parse_arguments(ARG "OPTIONAL" "" "" ${ARGN})
  foreach(folder IN LISTS ARG_UNPARSED_ARGUMENTS)
    if(ARG_OPTIONAL AND NOT EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
      continue()
    endif()
    add_subdirectory(${folder})
  endforeach()
endfunction()

function(_tessary_built_folders dir out)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found ${subdirs})
  foreach(sub IN LISTS subdirs)
    _tessary_built_folders(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called last: fails when a CMakeLists.txt under one of roots was never added, so a folder
# nobody listed cannot silently go unbuilt.
function(tessary_check_all_folders_built)
  _tessary_built_folders(${CMAKE_SOURCE_DIR} built)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
    foreach(list_file IN LISTS lists)
      get_filename_component(folder ${list_file} DIRECTORY)
      if(NOT folder IN_LIST built)
        file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${folder})
        message(FATAL_ERROR "${shown}/CMakeLists.txt is never added: list ${shown} in the top-level CMakeLists.txt, in its layer")
      endif()
    endforeach()
  endforeach()
endfunction()
