# Fuzz target of the secondary index reader (.Xnn data file with its .Ynn tree).
lhx_fuzz_target(fuzz_paradox_xnn SOURCES ${CMAKE_CURRENT_LIST_DIR}/paradox_xnn.cpp LIBS lhx_tables)
