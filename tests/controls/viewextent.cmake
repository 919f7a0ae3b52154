# View extents: values, copies and assignment, and the observer protocol.
corvex_test(test_viewextent ${CMAKE_CURRENT_LIST_DIR}/viewextent/ViewExtentTest.cpp)
