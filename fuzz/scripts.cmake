# The expression compiler and evaluator.
lhx_fuzz_target(fuzz_expression SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression.cpp LIBS lhx_scripts)
