# The INI reader and the framework's line reader.
lhx_fuzz_target(fuzz_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_reader.cpp LIBS lhx_platform)
lhx_fuzz_target(fuzz_line_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_reader.cpp
                LIBS lhx_framework)
