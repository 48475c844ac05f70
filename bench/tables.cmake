# bench_tables_read: reads every record of a 1,000,000-record Paradox table with the engine
# and with pxlib in the same run and prints the ratio and the peak memory.
pkg_check_modules(PXLIB_BENCH REQUIRED IMPORTED_TARGET pxlib)
add_executable(bench_tables_read ${CMAKE_CURRENT_LIST_DIR}/tables_read.cpp)
target_link_libraries(bench_tables_read PRIVATE lhx_tables PkgConfig::PXLIB_BENCH fmt::fmt)
