# The shared tables: reference counting, the string pool, name and hash tables.
corvex_test(test_tables
  ${CMAKE_CURRENT_LIST_DIR}/tables/RefCountedTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tables/StringPoolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tables/NameTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tables/HashTableTest.cpp)
