# GDI: pixel-exact drawing, objects and handles, fonts and text, framebuffers.
corvex_test(test_gdi
  gdi/GdiFixture.cpp gdi/DrawingTest.cpp gdi/RasterOpTest.cpp gdi/ObjectTest.cpp
  gdi/TextTest.cpp gdi/FramebufferTest.cpp
  LIBS corvex_platform)
target_include_directories(test_gdi PRIVATE ${PROJECT_SOURCE_DIR}/platform)
