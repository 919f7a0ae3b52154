# The display connection and surfaces, on the USER and GDI of the platform.
corvex_test(test_display
  ${CMAKE_CURRENT_SOURCE_DIR}/display/DisplayConnectionTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/display/SurfaceTest.cpp)
