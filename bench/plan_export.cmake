# bench_plan_export: exports a plan of the builder (lhx-planbuilder --large by default) and,
# in the same run, times libxml2 parsing the file produced; reports the ratio and the peak
# memory. Run it once with 50 and once with 500 compartments to compare the peaks.
pkg_check_modules(LIBXML2_PLAN_BENCH REQUIRED IMPORTED_TARGET libxml-2.0)
add_executable(bench_plan_export ${CMAKE_CURRENT_LIST_DIR}/plan_export.cpp)
target_link_libraries(bench_plan_export PRIVATE lhx_shell lhx_islhc lhx_plan_sources
                      lhx_planbuilder PkgConfig::LIBXML2_PLAN_BENCH fmt::fmt)
