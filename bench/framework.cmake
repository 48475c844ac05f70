# bench_framework_walk: walks a graph of 1,000,000 elements with a recursor and with a plain
# recursive loop, and delivers 200,000 posted messages against as many bare posted events,
# in the same run; prints the times and their ratios.
add_executable(bench_framework_walk ${CMAKE_CURRENT_LIST_DIR}/framework_walk.cpp)
target_link_libraries(bench_framework_walk PRIVATE lhx_framework fmt::fmt)
