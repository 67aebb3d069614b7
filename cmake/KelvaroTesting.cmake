# One helper registers every GoogleTest program, so that labels and environment are uniform.
include(GoogleTest)

function(kelvaro_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} kelvaro_test_name GTest::gtest
                                          GTest::gtest_main)
  if(NOT ARG_LABELS)
    set(ARG_LABELS engine)
  endif()
  # A parameterised case is registered under the name its suite gives it (".../4k7"); without
  # NO_PRETTY_VALUES CMake 3.25 appends "# GetParam() = ..." and a dump of the parameter's bytes to
  # every named case.
  gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 900 LABELS "${ARG_LABELS}")
endfunction()

# A Qt Test program, run on the offscreen platform so that no display is needed.
function(kelvaro_add_qtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    LABELS ui
    TIMEOUT 300)
endfunction()
