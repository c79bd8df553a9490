# What `cmake --install` puts in place, in three components (each a Debian package of `cpack -G DEB`):
#   program      avdesk, its sign-in callback's desktop entry (the cavkrc:// URL scheme) and its icon
#   library      libKRCSdk (with its SONAME) and the modules it loads from its own folder: the web service,
#                telemetry, the task runners and the network diagnostic
#   development  the public headers (include/KRCSdk), the unversioned link name, find_package(KRCSdk) and krcsdk.pc
# Every run path is relative ($ORIGIN), so an installed tree runs from any prefix without LD_LIBRARY_PATH, and
# nothing installed names the build tree.

set(KRC_INSTALL_INCLUDE_SUBDIR KRCSdk)
set(KRC_INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KRCSdk)

# The program finds the SDK in the library folder, relative to its own.
file(RELATIVE_PATH _krc_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(avdesk PROPERTIES INSTALL_RPATH "$ORIGIN/${_krc_bin_to_lib}")
# The network diagnostic needs the task runners, beside it.
set_target_properties(kNetDiagnostic PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS avdesk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/app/avdesk-cavkrc.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT program)
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/icons/png/CustomAV_Icon512.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME avdesk.png COMPONENT program)

# The SDK's modules are loaded from the folder that holds libKRCSdk (Pmx::ModuleLoader), so they go beside it.
install(TARGETS KRCSdk EXPORT KRCSdkTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${KRC_INSTALL_INCLUDE_SUBDIR})
install(TARGETS kwebservice KaloTelemetry kalotask kNetDiagnostic
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library)

# The public headers only: the folder holds nothing of the core (the build's krc_public_headers_check compiles
# them with that folder alone).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/KRCApp/ThirdParty/include/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${KRC_INSTALL_INCLUDE_SUBDIR} COMPONENT development
  FILES_MATCHING PATTERN "*.h")

include(CMakePackageConfigHelpers)
install(EXPORT KRCSdkTargets NAMESPACE KRCSdk:: DESTINATION ${KRC_INSTALL_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/KRCSdkConfig.cmake.in
  ${CMAKE_BINARY_DIR}/install/KRCSdkConfig.cmake INSTALL_DESTINATION ${KRC_INSTALL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/install/KRCSdkConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/install/KRCSdkConfig.cmake ${CMAKE_BINARY_DIR}/install/KRCSdkConfigVersion.cmake
  DESTINATION ${KRC_INSTALL_CMAKE_DIR} COMPONENT development)

# pkg-config: the prefix is found from the file's own folder, as the CMake package finds it.
file(RELATIVE_PATH _krc_pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" _krc_pc_to_prefix "${_krc_pc_to_prefix}")
set(KRC_PC_PREFIX "\${pcfiledir}/${_krc_pc_to_prefix}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/krcsdk.pc.in ${CMAKE_BINARY_DIR}/install/krcsdk.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/krcsdk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)

# Debian packages: avdesk, libkrcsdk1 and libkrcsdk-dev. Their dependencies on other packages come from the
# binaries (dpkg-shlibdeps); between them, from the components'. Each carries its copyright and changelog.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME avdesk)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libkrcsdk${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libkrcsdk-dev)
set(CPACK_PACKAGE_CONTACT "Kalo Rooms Controller developers <krc-dev@example.invalid>")
foreach(component program library development)
  string(TOUPPER ${component} _krc_upper)
  set(KRC_DEB_PACKAGE ${CPACK_DEBIAN_${_krc_upper}_PACKAGE_NAME})
  set(_krc_doc ${CMAKE_BINARY_DIR}/install/doc/${KRC_DEB_PACKAGE})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/deb/changelog.in ${_krc_doc}/changelog @ONLY)
  install(CODE "execute_process(COMMAND gzip -9nc \"${_krc_doc}/changelog\" OUTPUT_FILE \"${_krc_doc}/changelog.gz\"
    COMMAND_ERROR_IS_FATAL ANY)" COMPONENT ${component})
  install(FILES ${_krc_doc}/changelog.gz ${CMAKE_SOURCE_DIR}/cmake/deb/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${KRC_DEB_PACKAGE} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME avdesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Controller of conference rooms' audio-visual outputs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# dpkg-shlibdeps reads libKRCSdk, which the program needs, from the build (it is another package's).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# The SDK's shlibs file (the modules have no version to put in one), and the trigger that runs ldconfig.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/cmake/deb/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_PROGRAM_DEPENDS library)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "Desktop controller of conference rooms' audio-visual outputs
 avdesk signs in to the rooms' web account, pairs the chosen rooms and puts
 their meetings' participants on the rooms' outputs.")
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "Room-controller SDK
 The shared library through which a program pairs and controls conference
 rooms, with the modules it loads: web service, telemetry, task runners and
 network diagnostic.")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Room-controller SDK: development files
 The public headers of the room-controller SDK, its CMake package
 (find_package(KRCSdk)) and its pkg-config file (krcsdk).")
include(CPack)
