# The plan model's parser of stand designations.
lhx_fuzz_target(fuzz_stand_designation SOURCES ${CMAKE_CURRENT_LIST_DIR}/stand_designation.cpp
                LIBS lhx_plan_model)
