# Fuzz target of the reading of a Paradox plan whose tables have damaged values.
lhx_fuzz_target(fuzz_plan_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/plan_reader.cpp
                LIBS lhx_plan_sources lhx_planbuilder)
