# The font and colour catalog readers, run against fixture files found through
# a temporary PATH.
corvex_test(test_catalog
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog/CatalogFixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog/CatalogFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog/ColorCatalogTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog/FontCatalogTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog/ShippedCatalogTest.cpp)
