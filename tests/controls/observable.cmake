# Observables and choice states: notification order, references, value widths.
corvex_test(test_observable ${CMAKE_CURRENT_LIST_DIR}/observable/ObservableTest.cpp)
