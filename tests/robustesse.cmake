# Storms of random input on the real windows, offscreen.
qt_add_executable(tst_tempetes tst_tempetes.cpp coups_nommes.h)
target_link_libraries(tst_tempetes PRIVATE Qt6::Test verlume_ui)
add_test(NAME tempetes COMMAND tst_tempetes)
set_tests_properties(tempetes PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 1200
    LABELS rapide)

# What the game does with the system, traced through a start, a move and a quit.
add_test(NAME conduite COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/conduite.sh $<TARGET_FILE:verlume>)
set_tests_properties(conduite PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS rapide)
