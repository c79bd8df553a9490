# krc_schema_pch(<target>): the room schema's generated header (about 400,000 lines) precompiled
# once for the target, for targets most of whose units read it; each unit then loads it instead of
# parsing it again.
function(krc_schema_pch target)
  if(KRC_UNITY_BUILD)
    target_precompile_headers(${target} PRIVATE <KaloPresence/kalobox_control.pb.h>)
  endif()
endfunction()

# krc_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [SCHEMA_PCH])
# One GoogleTest executable, its cases registered with CTest one by one. SCHEMA_PCH: most of its
# units read the room schema (see krc_schema_pch).
function(krc_add_test name)
  cmake_parse_arguments(T "SCHEMA_PCH" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(T_SCHEMA_PCH)
    krc_schema_pch(${name})
  endif()
  include(GoogleTest)
  if(T_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${T_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# krc_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(krc_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
