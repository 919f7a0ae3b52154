# Boxes, glue, borders and frames: layouts and sizes worked out without
# windows, under a mapped root that stands for the Desktop.
corvex_test(test_layout
  ${CMAKE_CURRENT_LIST_DIR}/boxes/BoxLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frames/FrameLayoutTest.cpp)
if(TARGET test_layout)
  target_include_directories(test_layout PRIVATE ${CMAKE_CURRENT_LIST_DIR})
endif()
