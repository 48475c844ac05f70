# Fuzz target of the plan builder's recipe parser.
lhx_fuzz_target(fuzz_plan_recipe SOURCES ${CMAKE_CURRENT_LIST_DIR}/plan_recipe.cpp LIBS lhx_planbuilder)
