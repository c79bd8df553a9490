# The test programs link the SDK's core once, as a shared library.
#
# About fifty test programs use the core. Linked statically, each of them carries its own copy of the
# core and of the platform layers and schemas below it: under the sanitizers one such program is about
# 370 MB and one link about 3 s of a core, which made the links a third of the sanitized build on two
# cores. krcsdk_core_shared holds those archives whole, once; the test programs and the fixtures they
# link reach it instead of the archives (krc_tests_link_shared_core), so each program links only its
# own code and its fixtures.
#
# A program must hold one copy of the core: a second one, static beside the shared library, would run
# every global constructor of the core twice over the same objects. So the archives are replaced
# wherever a target of the test tree names them, directly or behind a fixture. The shared product
# libraries (KRCSdk, the web-service module, telemetry, netdiag) keep copies of their own, hidden in
# them, as in a host's program. The benchmarks and the fuzz targets keep linking the archives: the
# figures are measured on the product's own form of the code, and libFuzzer links its programs whole.

# The archives the shared library holds: the core and everything of ours it links.
set(KRC_TEST_CORE_ARCHIVES krcsdk_core pmx pmxbiz vx kmdb knetutils krc_proto_room krc_proto_web)

# krc_test_core_library(): defines krcsdk_core_shared, once every archive is defined.
function(krc_test_core_library)
  # The list must name every archive of ours the core reaches: one left out would be linked into a
  # test program beside the shared library's copy.
  set(pending krcsdk_core)
  set(seen)
  while(pending)
    list(POP_FRONT pending t)
    if(t MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(t ${CMAKE_MATCH_1})
    endif()
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    if(type STREQUAL STATIC_LIBRARY AND NOT imported AND NOT t IN_LIST KRC_TEST_CORE_ARCHIVES)
      message(FATAL_ERROR "krcsdk_core reaches the archive ${t}: add it to KRC_TEST_CORE_ARCHIVES")
    endif()
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND pending ${libs})
    endif()
  endwhile()
  set(unit ${CMAKE_BINARY_DIR}/krcsdk_core_shared.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "// The core as the test programs link it: the archives, whole.\n")
  add_library(krcsdk_core_shared SHARED ${unit})
  # The archives' symbols are visible to the library's users. The product's shared libraries that
  # link these archives still export none of them: they hide every symbol taken from an archive
  # (--exclude-libs), whatever the symbol's visibility.
  # (krcsdk_core_readers compiles part of krcsdk_core's objects.)
  set_target_properties(${KRC_TEST_CORE_ARCHIVES} krcsdk_core_readers PROPERTIES CXX_VISIBILITY_PRESET default
    VISIBILITY_INLINES_HIDDEN OFF)
  set(whole)
  foreach(archive ${KRC_TEST_CORE_ARCHIVES})
    list(APPEND whole $<TARGET_FILE:${archive}>)
  endforeach()
  # The archives are taken whole, so that a test program finds every symbol it names in the one copy.
  # Calls inside the library bind inside it at link time (a test program defines none of the core's
  # functions): the loader then resolves only its data, and the code keeps the direct calls the
  # product's own library has.
  target_link_options(krcsdk_core_shared PRIVATE -Wl,--whole-archive ${whole} -Wl,--no-whole-archive
    -Wl,-Bsymbolic-functions)
  # Linked as well, for what they link in turn (the system's libraries).
  target_link_libraries(krcsdk_core_shared PRIVATE ${KRC_TEST_CORE_ARCHIVES})
  # Its users compile as the archives' users do, and link what the archives' interfaces name besides
  # each other (what an archive only links stays with the library).
  find_package(Protobuf REQUIRED)
  set(links)
  foreach(archive ${KRC_TEST_CORE_ARCHIVES})
    get_target_property(own ${archive} INTERFACE_LINK_LIBRARIES)
    if(own)
      list(FILTER own EXCLUDE REGEX "^\\$<LINK_ONLY:")
      list(APPEND links ${own})
    endif()
    foreach(prop INCLUDE_DIRECTORIES SYSTEM_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      get_target_property(value ${archive} INTERFACE_${prop})
      if(value)
        set_property(TARGET krcsdk_core_shared APPEND PROPERTY INTERFACE_${prop} "${value}")
      endif()
    endforeach()
  endforeach()
  krc_without_test_core_archives(links "${links}")
  list(REMOVE_DUPLICATES links)
  set_property(TARGET krcsdk_core_shared APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${links})
endfunction()

# krc_without_test_core_archives(<out-var> <libs>): libs without the archives the shared library
# holds, whether named as they are or as $<LINK_ONLY:...>.
function(krc_without_test_core_archives out libs)
  set(kept)
  foreach(lib ${libs})
    set(name ${lib})
    if(lib MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(name ${CMAKE_MATCH_1})
    endif()
    if(NOT name IN_LIST KRC_TEST_CORE_ARCHIVES)
      list(APPEND kept ${lib})
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# krc_targets_below(<dir> <out-var>): the targets defined in dir and in the directories below it.
function(krc_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    krc_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# krc_tests_link_shared_core(<dir>): every program and static library defined in dir and below it
# links krcsdk_core_shared instead of the archives it holds.
function(krc_tests_link_shared_core dir)
  krc_targets_below(${dir} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$")
      continue()
    endif()
    # A static library's INTERFACE_LINK_LIBRARIES are what the programs that link it link.
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${target} ${prop})
      if(NOT libs)
        continue()
      endif()
      krc_without_test_core_archives(kept "${libs}")
      if(NOT kept STREQUAL libs)
        set_property(TARGET ${target} PROPERTY ${prop} ${kept} krcsdk_core_shared)
      endif()
    endforeach()
  endforeach()
endfunction()

# krc_link_one_core(<dir>): every program defined in dir and below it that reaches krcsdk_core_shared
# through a fixture of the test tree (the simulated room, the test support) links that library instead
# of the archives it holds, so that it holds one copy of the core (two would tear the core's globals
# down twice at exit). Programs that link no such fixture keep the archives.
function(krc_link_one_core dir)
  krc_targets_below(${dir} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL EXECUTABLE)
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(NOT libs)
      continue()
    endif()
    set(reaches OFF)
    foreach(lib ${libs})
      if(TARGET ${lib})
        get_target_property(interface ${lib} INTERFACE_LINK_LIBRARIES)
        if(interface AND krcsdk_core_shared IN_LIST interface)
          set(reaches ON)
        endif()
      endif()
    endforeach()
    if(reaches)
      krc_without_test_core_archives(kept "${libs}")
      set_property(TARGET ${target} PROPERTY LINK_LIBRARIES ${kept} krcsdk_core_shared)
    endif()
  endforeach()
endfunction()
