# Boxes, glue, borders and frames: layouts and sizes worked out without
# windows, under a mapped root that stands for the Desktop.
corvex_test(test_layout_sizes
  ${CMAKE_CURRENT_LIST_DIR}/boxes/BoxLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frames/FrameLayoutTest.cpp)
if(TARGET test_layout_sizes)
  target_include_directories(test_layout_sizes PRIVATE ${CMAKE_CURRENT_LIST_DIR})
endif()

# Each frame kind on the headless display, its pixels read back by a small
# program driven by scripts.
add_executable(layout_frames_program ${CMAKE_CURRENT_LIST_DIR}/drawing/FramesProgram.cpp)
corvex_strict(layout_frames_program)
target_link_libraries(layout_frames_program PRIVATE corvex_entry corvex)

corvex_test(test_layout_pixels ${CMAKE_CURRENT_LIST_DIR}/drawing/FramePixelsTest.cpp)
if(TARGET test_layout_pixels)
  target_compile_definitions(test_layout_pixels PRIVATE
    FRAMES_PROGRAM="$<TARGET_FILE:layout_frames_program>")
  add_dependencies(test_layout_pixels layout_frames_program)
endif()
