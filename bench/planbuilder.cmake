# bench_planbuilder_large: generates the large plan (500 compartments, 53,000 stand groups,
# about 155,000 species records) and writes every form with its map; prints the time of
# each form and the peak memory.
add_executable(bench_planbuilder_large ${CMAKE_CURRENT_LIST_DIR}/planbuilder_large.cpp)
target_link_libraries(bench_planbuilder_large PRIVATE lhx_planbuilder fmt::fmt)
