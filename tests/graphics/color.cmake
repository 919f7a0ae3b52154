# Colours, the toolkit palette, fonts, brushes and fill patterns, on the GDI of
# the platform, with scratch catalogs on a temporary PATH.
corvex_test(test_color
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog/CatalogFixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/color/ColorTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/color/FontTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/color/BrushTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/color/FillPatternTest.cpp)
target_include_directories(test_color PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/catalog)

# Fills the process-wide palette, so it runs alone.
corvex_test(test_color_palette ${CMAKE_CURRENT_SOURCE_DIR}/color/PaletteFullTest.cpp)
