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

function(corvex_program target)
  corvex_strict(${target})
  if(CORVEX_PROGRAM_STATIC_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  endif()
endfunction()
