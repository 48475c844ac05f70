# bench_map_export: reads the large plan's map, exports the plan with its map through the plan
# workspace and times libxml2 parsing the file written in the same run; reports processor
# times, their ratio and the peak memory.
add_executable(bench_map_export ${CMAKE_CURRENT_LIST_DIR}/map_export.cpp)
target_link_libraries(bench_map_export PRIVATE lhx_shell lhx_islhc lhx_planbuilder
                                               PkgConfig::LIBXML2_BENCH fmt::fmt)
target_compile_definitions(bench_map_export PRIVATE LHX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
