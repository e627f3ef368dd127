# The browser build (emscripten, single-threaded). scripts/web-common.sh puts Box2D, zlib
# and GoogleTest built for wasm into build/web-deps/prefix and links the header-only
# libraries into build/web-deps/headers, a folder holding only their links.
set(DRIFTGAME_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Libraries built for the browser")
list(APPEND CMAKE_FIND_ROOT_PATH "${DRIFTGAME_WEB_DEPS}/prefix")

function(driftgame_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${DRIFTGAME_WEB_DEPS}/headers")
endfunction()
driftgame_header_library(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
driftgame_header_library(CLI11::CLI11)
driftgame_header_library(nlohmann_json::nlohmann_json)
# No threads in the page: the work that runs on threads natively runs on the main loop.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# What the older standard library lacks comes from src/platform/compat/std, ahead of it.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/src/platform/compat/std")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Exceptions are caught as natively (the command line and the file helpers throw), by the
# wasm's own exception handling: with the script's, every call that may unwind went out to
# the script and back.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Files the tests and the game write live in memory under node; the page mounts IDBFS.
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576 -sFORCE_FILESYSTEM=1)
