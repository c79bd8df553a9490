# krc_add_subdirectories(): adds every direct subdirectory of the current source directory that
# has a CMakeLists.txt, in name order. Areas (tests, benchmarks, platform layers) plug in by
# having their own CMakeLists.txt.
function(krc_add_subdirectories)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(dir ${child} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
