# Storms of random input on the real windows, offscreen.
qt_add_executable(tst_tempetes tst_tempetes.cpp)
target_link_libraries(tst_tempetes PRIVATE Qt6::Test verlume_ui)
add_test(NAME tempetes COMMAND tst_tempetes)
set_tests_properties(tempetes PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 1200)
