# The readers of the standard's FST files and of the LHP160 record files, each building a
# compartment from what it reads.
lhx_fuzz_target(fuzz_fst_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/fst_file.cpp
                LIBS lhx_plan_sources)
lhx_fuzz_target(fuzz_lhp160 SOURCES ${CMAKE_CURRENT_LIST_DIR}/lhp160.cpp
                LIBS lhx_plan_sources)
