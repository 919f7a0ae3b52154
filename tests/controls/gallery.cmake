# The widget gallery: every widget class in each of its states on the
# headless display, written to gallery/gallery.png in the build tree and
# compared with the reference picture gallery/gallery.png here.
corvex_test(test_gallery
  ${CMAKE_CURRENT_LIST_DIR}/buttons/ScriptFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gallery/GalleryTest.cpp)
if(TARGET test_gallery)
  target_include_directories(test_gallery PRIVATE ${PROJECT_SOURCE_DIR}/platform
    ${CMAKE_CURRENT_LIST_DIR}/buttons)
endif()
