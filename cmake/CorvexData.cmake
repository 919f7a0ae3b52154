# The data folder a build runs with: links to every file of the source data/
# folder, plus the font files the shipped catalogs name by their short DOS
# names, linked to the host's DejaVu faces where fontconfig finds them. An
# installed tree gets real copies instead (see the install rules).
set(CORVEX_BUILD_DATA_DIR "${PROJECT_BINARY_DIR}/data")
file(MAKE_DIRECTORY "${CORVEX_BUILD_DATA_DIR}")
# The mark by which a program in the build tree knows this folder as its
# build's data folder (platform/dos/Environment.cpp).
file(WRITE "${CORVEX_BUILD_DATA_DIR}/corvex-build"
  "The data folder of a Corvex build tree: its programs look for this file.\n")

file(GLOB corvex_data_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/*")
foreach(source ${corvex_data_files})
  get_filename_component(name "${source}" NAME)
  file(CREATE_LINK "${source}" "${CORVEX_BUILD_DATA_DIR}/${name}" SYMBOLIC)
endforeach()

# Short name used in fonts.rsc (or, for the bold face of the system font,
# only by the platform, which takes its stock fonts from here), and the face
# fontconfig should find for it.
set(CORVEX_FONT_FILES
  "DJVSANS.TTF=DejaVu Sans:style=Book"
  "DJVSANSB.TTF=DejaVu Sans:style=Bold"
  "DJVMONO.TTF=DejaVu Sans Mono:style=Book"
  "DJVSERIF.TTF=DejaVu Serif:style=Book")
find_program(CORVEX_FC_MATCH fc-match)
foreach(entry ${CORVEX_FONT_FILES})
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} short)
  math(EXPR rest "${split} + 1")
  string(SUBSTRING "${entry}" ${rest} -1 pattern)
  set(face "")
  if(CORVEX_FC_MATCH)
    execute_process(COMMAND ${CORVEX_FC_MATCH} --format=%{file} "${pattern}"
      OUTPUT_VARIABLE face ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(face AND EXISTS "${face}")
    file(CREATE_LINK "${face}" "${CORVEX_BUILD_DATA_DIR}/${short}" SYMBOLIC)
    set(CORVEX_FONT_${short} "${face}" CACHE INTERNAL "host face behind ${short}")
  else()
    message(STATUS "Corvex: no host face for ${short}; catalog fonts fall back to the system font")
  endif()
endforeach()
