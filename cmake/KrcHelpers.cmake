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
  # The test programs' own hosts: besides the room schema, every test unit reads GoogleTest and
  # GoogleMock (some 5 s of a unit's front end), and the web API's generated headers cost each unit
  # that reaches the SDK's web service 20-40 s more. They compile as the test programs' units do
  # (GoogleTest's definitions included), which the libraries above do not.
  add_executable(krc_test_pch_pie ${program})
  add_library(krc_test_pch_pic STATIC ${library})
  foreach(host krc_test_pch_pie krc_test_pch_pic)
    target_link_libraries(${host} PRIVATE krc_proto_room krc_proto_web GTest::gtest GTest::gmock)
    target_precompile_headers(${host} PRIVATE ${KRC_TEST_PCH_HEADERS})
    # And the core's headers that most test batches read (the records, the notification centres, the
    # parser manager, the room service): about a third of a test batch's front end went to parsing
    # headers outside the precompiled ones. Those of the programs that do not use the core are never
    # loaded from it.
    target_link_libraries(${host} PRIVATE krcsdk_core)
    target_precompile_headers(${host} PRIVATE ${KRC_TEST_CORE_PCH_HEADERS})
    target_compile_options(${host} PRIVATE ${KRC_TEST_OPTIMIZATION})
  endforeach()
  # The position-independent programs are those that use Qt (the application's tests, the OSC library's,
  # the common service's): their units also read Qt's widget headers, a few seconds of a batch. The host
  # takes Qt's include folders and the definitions every Qt user has (those of Qt Core), not a module's
  # own: a unit may define more macros than its precompiled header, never fewer.
  if(TARGET Qt6::Widgets)
    target_include_directories(krc_test_pch_pic SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(krc_test_pch_pic PRIVATE $<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_DEFINITIONS>)
    target_precompile_headers(krc_test_pch_pic PRIVATE ${KRC_APP_QT_PCH_HEADERS})
  endif()
endfunction()

# The Qt headers that most units of the application and of its tests read: each precompiles them once
# (the application for itself, with its own options; its tests with the test programs' headers).
set(KRC_APP_QT_PCH_HEADERS <QObject> <QString> <QList> <QHash> <QSet> <QPointer> <QTimer> <QDebug>
  <QStandardItemModel> <QWidget> <QPushButton> <QLabel> <QComboBox> <QCheckBox> <QVBoxLayout> <QHBoxLayout>
  <QDialog> <QIcon> <QPainter> <QHeaderView> <QTableView> <QStyledItemDelegate>)

# The headers precompiled for the test programs (see krc_schema_pch_hosts).
set(KRC_TEST_CORE_PCH_HEADERS <chrono> <charconv> <filesystem> <thread> <mutex> <atomic> <optional>
  <condition_variable> <pmx/Logging.h> <pmx/CStringT.h> <Util/KRCLog.h> <Util/KRCNotificationCenter.h>
  <Util/KRCMeetingItem.h> <Util/KRCMeetingInitInfos.h> <Util/KRCMeetingInfo.h> <Util/KRCIntegrationMeetingRecords.h>
  <Util/KRCParticipantRecords.h> <Util/KRCPreMeetingStateRecords.h> <Parser/KRCParserManager.h>
  <KRService/KRCKaloRoomsService.h> <KRService/IKRCMeetingHelper.h>)
set(KRC_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <KaloPresence/kalobox_control.pb.h>
  <KaloPresence/rooms.pb.h> <UserProfile.pb.h> <meeting.pb.h>)

# krc_compiles_pic(<target> <out-var>): whether the target's units compile position-independent because
# a library it uses asks for it (Qt does), looked up through the libraries' usage requirements.
function(krc_compiles_pic target out)
  set(${out} OFF PARENT_SCOPE)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending t)
    # Qt's imported targets are seen only in the directories that looked Qt up; every Qt module asks
    # its users for position-independent code.
    if(t MATCHES "^Qt6?::")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    get_target_property(options ${t} INTERFACE_COMPILE_OPTIONS)
    if(options AND "-fPIC" IN_LIST options)
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(t STREQUAL target)
      get_target_property(libs ${t} LINK_LIBRARIES)
    endif()
    if(libs)
      # Libraries only linked (a static library's private ones) pass on no compile options.
      list(FILTER libs EXCLUDE REGEX "^\\$<LINK_ONLY:")
      list(APPEND pending ${libs})
    endif()
  endwhile()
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

# krc_test_pch(<program>): the test program's units load the test programs' precompiled headers, in
# the form (pie or pic) that its units compile in.
function(krc_test_pch name)
  krc_compiles_pic(${name} pic)
  if(pic)
    set(host krc_test_pch_pic)
  else()
    set(host krc_test_pch_pie)
  endif()
  if(TARGET ${host})
    target_precompile_headers(${name} REUSE_FROM ${host})
  else()
    target_precompile_headers(${name} PRIVATE ${KRC_TEST_PCH_HEADERS})
  endif()
endfunction()

# The size of the batches of the SDK's core and public layer (see KRCApp/KRCSDK).
set(KRC_CORE_UNITY_BATCH_SIZE 24 CACHE STRING "Units per batch of the SDK's core and public layer")
# The size of the batches the fixtures and the application compile in (0: every unit alone). A batch reads
# GoogleTest, the fixtures' headers and the schema once for all its units, and links one object.
set(KRC_UNITY_BATCH_SIZE 8 CACHE STRING "Units per batch of a target compiled in batches (0: one by one)")
# The test programs' batches are larger: their units compile unoptimised, so most of a batch's time is its
# front end (the headers outside the precompiled ones, the templates GoogleTest and the fixtures instantiate),
# which a batch pays once. Batches of 16 instead of 8 compile the SDK's test programs in 0.85 of the
# processor time.
set(KRC_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Units per batch of a test program (0: one by one)")

# krc_unity_batches(<target> [SIZE <n>]): the target's units compile in batches of SIZE (default
# KRC_UNITY_BATCH_SIZE). File-local names of the units then share one scope: each test file keeps its own
# in a namespace named after it.
function(krc_unity_batches target)
  cmake_parse_arguments(U "" "SIZE" "" ${ARGN})
  if(NOT DEFINED U_SIZE)
    set(U_SIZE ${KRC_UNITY_BATCH_SIZE})
  endif()
  if(KRC_UNITY_BUILD AND U_SIZE GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${U_SIZE})
  endif()
endfunction()

# krc_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [NO_SCHEMA_PCH]
#              [RESOURCE_LOCK <lock>])
# One GoogleTest executable, its cases registered with CTest one by one. Its units load the test
# programs' precompiled headers (see krc_schema_pch_hosts) in the form they compile in, unless
# NO_SCHEMA_PCH. SCHEMA_PCH is accepted and changes nothing: every test program has them. With
# RESOURCE_LOCK no two of its tests (nor any other test holding that lock) run at the same time.
function(krc_add_test name)
  cmake_parse_arguments(T "SCHEMA_PCH;NO_SCHEMA_PCH" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  krc_unity_batches(${name} SIZE ${KRC_TEST_UNITY_BATCH_SIZE})
  if(KRC_UNITY_BUILD AND NOT T_NO_SCHEMA_PCH)
    # Chosen once every target is known: the libraries a program uses may be defined later, and the
    # program may be given more of them after this call. (A deferred call reads its arguments' variables
    # when it runs: the name goes in as written.)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL krc_test_pch [[${name}]])")
  endif()
  krc_register_gtest(${name} LABELS "${T_LABELS}" ENVIRONMENT "${T_ENVIRONMENT}" RESOURCE_LOCK "${T_RESOURCE_LOCK}")
endfunction()

# The test programs' own units (not the fixtures they link, nor the product) compile with this
# optimisation. Most of their code is GoogleTest's and GoogleMock's expansions, which the optimiser
# spends more than half a unit's time on and which run once: unoptimised, a test batch compiles in
# about half the time. The suite's time goes to the product, the fixtures and the waits, which keep
# the build type's optimisation.
set(KRC_TEST_OPTIMIZATION "-O0" CACHE STRING "Optimisation of the test programs' own units (empty: the build type's)")

# The test programs that run longest in one process, as <program>:<seconds>:<shards>, the seconds
# measured under the sanitizers on two cores. With KRC_TESTS_PER_PROGRAM ctest starts them first
# (their seconds are their COST; without cost data of an earlier run ctest would start them in
# the order they were declared, and the last would end alone), and a program given more than one
# shard runs as that many tests, which share out its cases and run beside each other. After a normal pass in the
# same build directory scripts/test.sh gives every program what its cases took there (scripts/program-costs.py),
# which ctest takes in place of these seconds, so that a program not listed here does not start last.
set(KRC_LONG_TEST_PROGRAMS test_kwebservice:95:3 test_sdk_mqtt:55:2 netdiag_probe_test:55:2 test_sdk_session:40:2
  test_app_output_wiring:32:1 test_sdk_controller:60:2 test_sdk_cluster:260:1 test_sdk_webservice:25:1
  netdiag_path_test:100:2)

# The cost of each case of a program whose cases take turns on a lock (RESOURCE_LOCK): above every
# other test's, so that ctest starts the chain first.
set(KRC_LOCKED_TEST_COST 1000)

# krc_register_gtest(<program> [LABELS <labels...>] [ENVIRONMENT <vars...>] [TIMEOUT <s>]
# [RESOURCE_LOCK <lock>]): registers a
# GoogleTest program with CTest, each case as a test of its own, or with KRC_TESTS_PER_PROGRAM the
# whole program as one test (one process for all its cases: the sanitized build's choice, where a
# process takes about a second to start and end, longer than most cases run). The program's own
# units compile with KRC_TEST_OPTIMIZATION.
function(krc_register_gtest name)
  cmake_parse_arguments(R "" "TIMEOUT;RESOURCE_LOCK" "LABELS;ENVIRONMENT" ${ARGN})
  set(lock)
  if(R_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${R_RESOURCE_LOCK})
  endif()
  # Cases that hold a lock run one after another, however many cores: on two cores the cluster's sixteen
  # took 310 s in a row, and started where ctest reached them in the declared order they were the suite's
  # last five minutes. Their cost starts the chain first, beside everything else.
  set(chain_cost)
  if(R_RESOURCE_LOCK)
    set(chain_cost COST ${KRC_LOCKED_TEST_COST})
  endif()
  target_compile_options(${name} PRIVATE ${KRC_TEST_OPTIMIZATION})
  if(KRC_TESTS_PER_PROGRAM)
    set(seconds 0)
    set(shards 1)
    foreach(entry ${KRC_LONG_TEST_PROGRAMS})
      if(entry MATCHES "^${name}:([0-9]+):([0-9]+)$")
        set(seconds ${CMAKE_MATCH_1})
        set(shards ${CMAKE_MATCH_2})
      endif()
    endforeach()
    set(tests)
    if(shards GREATER 1)
      # GoogleTest deals the cases out to the shards; together they run every case once.
      math(EXPR last "${shards} - 1")
      foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(environment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index} ${R_ENVIRONMENT})
        add_test(NAME ${name}.${number}of${shards} COMMAND ${name})
        set_tests_properties(${name}.${number}of${shards} PROPERTIES ENVIRONMENT "${environment}")
        list(APPEND tests ${name}.${number}of${shards})
      endforeach()
    else()
      add_test(NAME ${name} COMMAND ${name})
      set(tests ${name})
      if(R_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${R_ENVIRONMENT}")
      endif()
    endif()
    math(EXPR cost "${seconds} / ${shards}")
    set_tests_properties(${tests} PROPERTIES LABELS "${R_LABELS}" TIMEOUT 900 COST ${cost} ${lock})
    return()
  endif()
  set(timeout)
  if(R_TIMEOUT)
    set(timeout TIMEOUT ${R_TIMEOUT})
  endif()
  include(GoogleTest)
  if(R_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${R_LABELS}" ENVIRONMENT "${R_ENVIRONMENT}" ${timeout} ${lock}
      ${chain_cost})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${R_LABELS}" ${timeout} ${lock} ${chain_cost})
  endif()
endfunction()

# krc_add_bench(<name> SOURCES <files...> LIBS <targets...> [SMOKE_FILTER <regex>])
# With the tests, the program is also a test (label "bench"): every benchmark run once, briefly, failing when one
# reports an error (scripts/bench-smoke.sh). SMOKE_FILTER narrows that run, e.g. to the smallest argument of a
# benchmark whose larger fixtures take long.
function(krc_add_bench name)
  cmake_parse_arguments(B "" "SMOKE_FILTER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  if(KRC_BUILD_TESTS)
    if(NOT B_SMOKE_FILTER)
      set(B_SMOKE_FILTER ".")
    endif()
    add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/bench-smoke.sh $<TARGET_FILE:${name}>
                                  "${B_SMOKE_FILTER}")
    set_tests_properties(${name} PROPERTIES LABELS bench TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
