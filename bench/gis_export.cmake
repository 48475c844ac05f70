# bench_gis_export: converts a plan's map of the builder (lhx-planbuilder --large by default) to
# a GeoPackage and, in the same run, times ogr2ogr copying the file produced; reports the ratio.
add_executable(bench_gis_export ${CMAKE_CURRENT_LIST_DIR}/gis_export.cpp)
target_link_libraries(bench_gis_export PRIVATE lhx_gis lhx_shell lhx_planbuilder fmt::fmt)
