# How the programs are linked. They carry the C++ runtime in themselves
# (-static-libstdc++ -static-libgcc), so they run wherever the host's C
# library does, whatever C++ runtime it has, and start with one large shared
# library fewer to map and relocate; functions nothing calls are left out at
# the link. The sanitizer and fuzz builds keep the shared runtime their
# instrumentation expects.
option(CORVEX_STATIC_RUNTIME "Link the programs with the C++ runtime built in" ON)
set(CORVEX_PROGRAM_STATIC_RUNTIME OFF)
if(CORVEX_STATIC_RUNTIME AND NOT CORVEX_SANITIZE AND NOT CORVEX_FUZZ)
  set(CORVEX_PROGRAM_STATIC_RUNTIME ON)
  # Every function in a section of its own, so that the link can drop it.
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

# The same goes for the host libraries the platform draws and talks to the X
# server with (FreeType, libpng, Xlib, Xext, Xrender and what they need):
# where the host has every one of them as an archive, the programs take in
# the parts they call instead of mapping each whole shared library, and
# depend on the C library alone. Its own parts (libm, libdl, libpthread) stay shared, as the C library
# must. Where an archive is missing the programs link the shared libraries,
# as the toolkit's libraries and the tests always do.
option(CORVEX_STATIC_HOST_LIBRARIES
  "Link the programs with the host's FreeType, libpng and Xlib archives, where it has them" ON)
set(CORVEX_HOST_ARCHIVES "")
if(CORVEX_PROGRAM_STATIC_RUNTIME AND CORVEX_STATIC_HOST_LIBRARIES)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CORVEX_HOST_LINK QUIET freetype2 libpng x11 xext xrender)
  set(archives "")
  set(complete ${CORVEX_HOST_LINK_FOUND})
  set(names ${CORVEX_HOST_LINK_STATIC_LIBRARIES})
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    if(name MATCHES "^(c|m|dl|pthread|rt)$")
      continue()
    endif()
    find_library(CORVEX_ARCHIVE_${name} NAMES lib${name}.a
      HINTS ${CORVEX_HOST_LINK_STATIC_LIBRARY_DIRS})
    if(CORVEX_ARCHIVE_${name})
      list(APPEND archives ${CORVEX_ARCHIVE_${name}})
    else()
      set(complete OFF)
    endif()
  endforeach()
  if(complete AND archives)
    set(CORVEX_HOST_ARCHIVES ${archives})
  else()
    message(STATUS "Corvex: the programs link the shared host libraries (an archive is missing)")
  endif()
endif()

# corvex_program(TARGET LIBRARIES...): links the program with the libraries,
# in their order, then with the host archives where it takes them.
function(corvex_program target)
  corvex_strict(${target})
  target_link_libraries(${target} PRIVATE ${ARGN})
  if(CORVEX_PROGRAM_STATIC_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  endif()
  if(CORVEX_HOST_ARCHIVES)
    # After the platform, in a group (their order among themselves does not
    # matter), and before the shared libraries the platform names, which
    # then supply nothing and are not recorded as needed.
    target_link_libraries(${target} PRIVATE corvex_platform
      -Wl,--start-group ${CORVEX_HOST_ARCHIVES} -Wl,--end-group)
    target_link_options(${target} PRIVATE -Wl,--as-needed)
  endif()
endfunction()
