# Bitmaps and pixel maps: the X bitmap reader with malformed fixtures, pixel
# layout, flips, turns and transformed copies, read back from the platform.
corvex_test(test_bitmap
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog/CatalogFixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bitmap/XBitmapFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bitmap/BitmapTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bitmap/BitmapTransformTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bitmap/PixelMapTest.cpp)
target_include_directories(test_bitmap PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/catalog)
