# Emscripten's own toolchain file, wherever Emscripten is installed: em-config, which every
# installation puts beside emcc, names its root.
find_program(CELLSIM_EM_CONFIG em-config)
if(NOT CELLSIM_EM_CONFIG)
    message(FATAL_ERROR "Emscripten is not on the PATH (no em-config); on Debian: apt-get install emscripten")
endif()
execute_process(COMMAND ${CELLSIM_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE cellsim_emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# A distribution's Emscripten may bring no node packages of its own and use the system's
# (Debian: acorn and the rest in /usr/share/nodejs). Its compiler then needs NODE_PATH to name
# them: set here for what CMake runs while it configures, and through launchers for the build.
set(cellsim_system_node_packages /usr/share/nodejs)
if(NOT EXISTS ${cellsim_emscripten_root}/node_modules AND EXISTS ${cellsim_system_node_packages}/acorn)
    set(ENV{NODE_PATH} ${cellsim_system_node_packages})
    foreach(launcher CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_LINKER_LAUNCHER
                     CMAKE_CXX_LINKER_LAUNCHER)
        set(${launcher} ${CMAKE_COMMAND} -E env NODE_PATH=${cellsim_system_node_packages})
    endforeach()
endif()

include(${cellsim_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
