# Fuzz target of the element stream reader (current and old format).
lhx_fuzz_target(fuzz_stream_loader SOURCES ${CMAKE_CURRENT_LIST_DIR}/stream_loader.cpp
                LIBS lhx_persistence)
