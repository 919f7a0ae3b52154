# edlite's window manager end to end on the headless display: windows the
# user minimized, maximized or moved, closed and visited again.
if(TARGET edlite)
  corvex_test(test_e2e_edlite_audit
    ${CMAKE_CURRENT_LIST_DIR}/edlite_audit/EdliteAuditTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edlite/EdliteRun.cpp)
  if(TARGET test_e2e_edlite_audit)
    target_compile_definitions(test_e2e_edlite_audit PRIVATE EDLITE_PROGRAM="$<TARGET_FILE:edlite>")
    add_dependencies(test_e2e_edlite_audit edlite)
  endif()
endif()
