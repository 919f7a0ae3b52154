# The KERNEL calls: module file name, queue size, clocks, host words.
corvex_test(test_kernel ${CMAKE_CURRENT_LIST_DIR}/kernel/KernelTest.cpp LIBS corvex_platform)
target_include_directories(test_kernel PRIVATE ${PROJECT_SOURCE_DIR}/platform)
