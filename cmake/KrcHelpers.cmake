# The room schema's generated header (about 400,000 lines) costs a unit most of its compile time.
# It is precompiled once for the tests and benchmarks, in the two forms their units compile in:
# krc_schema_pch_pie for programs, krc_schema_pch_pic for libraries and for programs built
# position-independent (those linking Qt). krc_schema_pch_hosts() makes both, in a directory
# whose units compile as the tests' do.
function(krc_schema_pch_hosts)
  if(NOT KRC_UNITY_BUILD)
    return()
  endif()
  set(program ${CMAKE_CURRENT_BINARY_DIR}/krc_schema_pch_program.cpp)
  set(library ${CMAKE_CURRENT_BINARY_DIR}/krc_schema_pch_library.cpp)
  file(CONFIGURE OUTPUT ${program} CONTENT "int main() { return 0; }\n")
  file(CONFIGURE OUTPUT ${library} CONTENT "int krc_schema_pch_library = 0;\n")
  add_executable(krc_schema_pch_pie ${program})
  add_library(krc_schema_pch_pic STATIC ${library})
  foreach(host krc_schema_pch_pie krc_schema_pch_pic)
    target_link_libraries(${host} PRIVATE krc_proto_room)
    target_precompile_headers(${host} PRIVATE <KaloPresence/kalobox_control.pb.h>)
  endforeach()
endfunction()

# krc_schema_pch(<target> [PIC]): the target's units load the precompiled schema header instead of
# parsing it (for targets most of whose units read the schema). PIC: a program whose units compile
# position-independent. Without the shared hosts (no tests in the build) the target precompiles it
# for itself.
function(krc_schema_pch target)
  if(NOT KRC_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(S "PIC" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND NOT S_PIC)
    set(host krc_schema_pch_pie)
  else()
    set(host krc_schema_pch_pic)
  endif()
  if(TARGET ${host})
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    target_precompile_headers(${target} PRIVATE <KaloPresence/kalobox_control.pb.h>)
  endif()
endfunction()

# krc_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [SCHEMA_PCH | NO_SCHEMA_PCH])
# One GoogleTest executable, its cases registered with CTest one by one. SCHEMA_PCH: most of its
# units read the room schema (see krc_schema_pch); implied by a simulated-room library in LIBS.
function(krc_add_test name)
  cmake_parse_arguments(T "SCHEMA_PCH;NO_SCHEMA_PCH" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Programs that drive the simulated room read its schema in nearly every unit; those of the
  # application compile position-independent, as Qt asks.
  if(T_NO_SCHEMA_PCH)
  elseif(krc_paired_room_fixture IN_LIST T_LIBS)
    krc_schema_pch(${name} PIC)
  elseif(T_SCHEMA_PCH OR krc_roomsim IN_LIST T_LIBS OR krc_session_test_env IN_LIST T_LIBS)
    krc_schema_pch(${name})
  endif()
  krc_register_gtest(${name} LABELS "${T_LABELS}" ENVIRONMENT "${T_ENVIRONMENT}")
endfunction()

# krc_register_gtest(<program> [LABELS <labels...>] [ENVIRONMENT <vars...>] [TIMEOUT <s>]): registers a
# GoogleTest program with CTest, each case as a test of its own, or with KRC_TESTS_PER_PROGRAM the
# whole program as one test (one process for all its cases: the sanitized build's choice, where a
# process takes about a second to start and end, longer than most cases run).
function(krc_register_gtest name)
  cmake_parse_arguments(R "" "TIMEOUT" "LABELS;ENVIRONMENT" ${ARGN})
  if(KRC_TESTS_PER_PROGRAM)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${R_LABELS}" TIMEOUT 900)
    if(R_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${R_ENVIRONMENT}")
    endif()
    return()
  endif()
  set(timeout)
  if(R_TIMEOUT)
    set(timeout TIMEOUT ${R_TIMEOUT})
  endif()
  include(GoogleTest)
  if(R_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${R_LABELS}" ENVIRONMENT "${R_ENVIRONMENT}" ${timeout})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${R_LABELS}" ${timeout})
  endif()
endfunction()

# krc_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(krc_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
