# The property store: bindings, the search stack, precedence and the defaults file.
corvex_test(test_properties
  ${CMAKE_CURRENT_LIST_DIR}/properties/PropertyStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/properties/DefaultsFileTest.cpp)
