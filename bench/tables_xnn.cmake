# bench_tables_xnn: posting and flushing records one at a time into a table without
# secondary indexes, with one and with two, in the same run; prints the ratios.
add_executable(bench_tables_xnn ${CMAKE_CURRENT_LIST_DIR}/tables_xnn.cpp)
target_link_libraries(bench_tables_xnn PRIVATE lhx_tables fmt::fmt)
