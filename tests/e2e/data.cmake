# Both programs without their data folder, against the same runs with it.
if(TARGET edlite AND TARGET fpick)
  corvex_test(test_e2e_data ${CMAKE_CURRENT_LIST_DIR}/data/MissingDataTest.cpp)
  target_compile_definitions(test_e2e_data PRIVATE
    EDLITE_PROGRAM="$<TARGET_FILE:edlite>" FPICK_PROGRAM="$<TARGET_FILE:fpick>")
  add_dependencies(test_e2e_data edlite fpick)
endif()
