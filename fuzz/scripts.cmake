# The command-script interpreter and the model-script builder.
lhx_fuzz_target(fuzz_command_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/command_script.cpp
                LIBS lhx_scripts)
lhx_fuzz_target(fuzz_model_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_script.cpp
                LIBS lhx_scripts)
