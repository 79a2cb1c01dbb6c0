# cmake -DTESSARY_CMAKE=<top>/cmake/Tessary.cmake -P backend_rule_check.cmake
# The build's half of the layer rule, on a table of cases: which libraries may link a backend.
cmake_minimum_required(VERSION 3.25)
include(${TESSARY_CMAKE})
set_property(GLOBAL PROPERTY TESSARY_BACKENDS platform_linux_storage)

# folder | deps (comma-separated) | the dep refused, or "-" for none
set(cases
  "src/platform/storage|platform_core,platform_linux_storage|platform_linux_storage"
  "src/platform/media|platform_linux_media|platform_linux_media"
  "src/services/device|services_common,platform_linux_system,platform_crypto|platform_linux_system"
  "src/player|player_helpers,platform_webext_messages|platform_webext_messages"
  "src/host|platform_linux_storage|platform_linux_storage"
  "src/platform/linux/storage|platform_storage,platform_linux_async|-"
  "src/platform/webext|platform_linux_async|-"
  "src/platform/linuxish|platform_linux_async|platform_linux_async"
  "tests/support|platform_linux_media|-"
  "app|platform_linux_storage|-"
  "src/services/app|services_storage,platform_storage|-")
set(failures 0)
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 folder)
  list(GET fields 1 deps)
  list(GET fields 2 expected)
  string(REPLACE "," ";" deps "${deps}")
  if(expected STREQUAL "-")
    set(expected "")
  endif()
  tessary_refused_backend(refused ${folder} ${deps})
  if(NOT refused STREQUAL expected)
    message(SEND_ERROR "${folder}: refused \"${refused}\", expected \"${expected}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
message(STATUS "backend rule check: ${failures} failure(s)")
