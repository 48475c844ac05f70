# The command-script interpreter, the model-script builder and the expression compiler.
lhx_fuzz_target(fuzz_command_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/command_script.cpp
                LIBS lhx_scripts)
lhx_fuzz_target(fuzz_model_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_script.cpp
                LIBS lhx_scripts)
lhx_fuzz_target(fuzz_expression SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression.cpp LIBS lhx_scripts)
