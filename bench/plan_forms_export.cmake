# bench_plan_forms_export: writes a plan of the builder (lhx-planbuilder --large by default) as
# Paradox 1998 tables, FST files of the 1998, 2000 and 1997 layouts and LHP160 record files and
# times each form's export against the Paradox form's in the same run; reports the ratios and
# each form's peak memory.
add_executable(bench_plan_forms_export ${CMAKE_CURRENT_LIST_DIR}/plan_forms_export.cpp)
target_link_libraries(bench_plan_forms_export PRIVATE lhx_shell lhx_islhc lhx_plan_sources
                      lhx_planbuilder fmt::fmt)
target_compile_definitions(bench_plan_forms_export PRIVATE LHX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
