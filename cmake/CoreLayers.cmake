# krc_check_core_layers(target source_dir): before target compiles, CheckCoreLayers.cmake reads every
# header and source under source_dir and stops the build when an include runs from a lower folder of
# the core to a higher one (tests/sdk/layers runs the same script on a small tree of its own).
set(KRC_CORE_LAYERS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckCoreLayers.cmake)

function(krc_check_core_layers target source_dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source_dir}/*.h ${source_dir}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source_dir} -DSTAMP=${stamp} -P ${KRC_CORE_LAYERS_SCRIPT}
    DEPENDS ${files} ${KRC_CORE_LAYERS_SCRIPT}
    COMMENT "${target}: includes run from higher folders to lower ones only" VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
