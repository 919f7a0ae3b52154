# The install rules: what `cmake --install` puts under the prefix, split into
# the component "runtime" (programs, the data folder, documents) and
# "development" (libraries, headers, the CMake package Corvex and the
# pkg-config file corvex.pc). Every installed path is relative to the prefix,
# so the tree works wherever it is moved.
include(CMakePackageConfigHelpers)

# An installed program looks for its data in <executable dir>/../share/corvex
# (platform/dos/Environment.cpp), so these two are fixed, whatever
# GNUInstallDirs says.
set(CORVEX_INSTALL_BINDIR bin)
set(CORVEX_INSTALL_DATADIR share/corvex)
set(CORVEX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/corvex)
set(CORVEX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Corvex)
set(CORVEX_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(CORVEX_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/corvex)

# The host libraries the platform links, as pkg-config modules; the package
# file looks them up again on the consumer's machine, under the same names
# (platform/CMakeLists.txt and platform/display/x11/CMakeLists.txt).
# fontconfig is not among them: the platform opens it when it needs it.
set(CORVEX_HOST_MODULES freetype2 libpng)
set(CORVEX_X11_MODULES x11 xext xrender)

# Namespaced names, the same in the tree (aliases) and once installed.
set_target_properties(corvex PROPERTIES EXPORT_NAME toolkit)
set_target_properties(corvex_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(corvex_entry PROPERTIES EXPORT_NAME entry)
add_library(Corvex::toolkit ALIAS corvex)
add_library(Corvex::platform ALIAS corvex_platform)
add_library(Corvex::entry ALIAS corvex_entry)

install(TARGETS corvex corvex_platform corvex_entry
  EXPORT CorvexTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

# Toolkit headers keep their folders ("core/Desktop.h"); the platform's go to
# a folder of their own ("windows.h" through .../corvex/platform). The
# implementation helpers below stay private, and so do all of the matcher's
# but its interface text/regexpr.h: each is included only by the toolkit's
# .cpp files (most by those beside it), never by a public header (tests/consumer/check.sh compiles every
# installed header on its own to hold that).
set(CORVEX_PRIVATE_HEADERS
  controls/ReleaseWatch.h
  core/HexDigit.h
  graphics/BuiltInColors.h graphics/CatalogFile.h graphics/ColorCatalog.h
  graphics/CursorPlanes.h graphics/DeviceState.h graphics/DrawContextBuffers.h
  graphics/FontCatalog.h graphics/MemoryContext.h graphics/PixelDashDrawer.h
  graphics/StampDashDrawer.h graphics/TransformedCopy.h graphics/XBitmapFile.h
  shell/WindowProcedure.h
  text/CaseFold.h text/TextLayoutMath.h text/regexpr?*.h)
set(corvex_private_patterns)
foreach(header ${CORVEX_PRIVATE_HEADERS})
  list(APPEND corvex_private_patterns PATTERN ${header} EXCLUDE)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/
  DESTINATION ${CORVEX_INSTALL_INCLUDEDIR} COMPONENT development
  FILES_MATCHING PATTERN "*.h" ${corvex_private_patterns})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/include/
  DESTINATION ${CORVEX_INSTALL_INCLUDEDIR}/platform COMPONENT development
  FILES_MATCHING PATTERN "*.h")

install(EXPORT CorvexTargets NAMESPACE Corvex::
  DESTINATION ${CORVEX_INSTALL_CMAKEDIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/CorvexConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CorvexConfig.cmake
  INSTALL_DESTINATION ${CORVEX_INSTALL_CMAKEDIR}
  PATH_VARS CORVEX_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CorvexConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/CorvexConfig.cmake
  ${PROJECT_BINARY_DIR}/CorvexConfigVersion.cmake
  DESTINATION ${CORVEX_INSTALL_CMAKEDIR} COMPONENT development)

# pkg-config finds the prefix from where the file is (pcfiledir), so the
# file stays right when the tree is moved.
file(RELATIVE_PATH CORVEX_PC_PREFIX "/root/${CORVEX_INSTALL_PKGCONFIGDIR}" "/root")
string(REGEX REPLACE "/$" "" CORVEX_PC_PREFIX "${CORVEX_PC_PREFIX}")
string(REPLACE ";" " " CORVEX_PC_REQUIRES "${CORVEX_HOST_MODULES};${CORVEX_X11_MODULES}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/corvex.pc.in ${PROJECT_BINARY_DIR}/corvex.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvex.pc
  DESTINATION ${CORVEX_INSTALL_PKGCONFIGDIR} COMPONENT development)

# The data folder as real files: the build tree's links would point back
# into the source tree and the host's font folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/
  DESTINATION ${CORVEX_INSTALL_DATADIR} COMPONENT runtime
  PATTERN "README.md" EXCLUDE)
foreach(entry ${CORVEX_FONT_FILES})
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} short)
  if(CORVEX_FONT_${short})
    # install(FILES) would copy a link as a link; the face itself is wanted.
    get_filename_component(face "${CORVEX_FONT_${short}}" REALPATH)
    install(FILES "${face}" DESTINATION ${CORVEX_INSTALL_DATADIR} RENAME ${short}
      COMPONENT runtime)
  endif()
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CORVEX_INSTALL_DOCDIR} COMPONENT runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/
  DESTINATION ${CORVEX_INSTALL_DOCDIR} COMPONENT runtime
  PATTERN "README.md" EXCLUDE)
# The example the toolkit guide walks through, ready to build against the
# installed tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/hello/
  DESTINATION ${CORVEX_INSTALL_DOCDIR}/examples/hello COMPONENT development)

# A program goes to bin, its README (when it has one) beside the documents.
function(corvex_install_program name)
  install(TARGETS ${name} RUNTIME DESTINATION ${CORVEX_INSTALL_BINDIR} COMPONENT runtime)
  get_target_property(folder ${name} SOURCE_DIR)
  if(EXISTS ${folder}/README.md)
    install(FILES ${folder}/README.md DESTINATION ${CORVEX_INSTALL_DOCDIR}
      RENAME ${name}.md COMPONENT runtime)
  endif()
endfunction()
