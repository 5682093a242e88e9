# Runs the toolchain check for the compiler named by ID and VERSION.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/Toolchain.cmake")
tolvane_require_toolchain("${ID}" "${VERSION}")
