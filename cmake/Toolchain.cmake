# tolvane_require_toolchain(<compiler id> <compiler version>)
# Stops the configuration on a compiler the program cannot be built with.
# Apple clang 12 (Xcode 12.0 to 12.4, the first toolchain of macOS 11) has no
# C++20 concepts library; Apple clang 13 (Xcode 13) is the oldest that builds.
function(tolvane_require_toolchain compiler_id compiler_version)
  if(compiler_id STREQUAL "AppleClang" AND compiler_version VERSION_LESS 13)
    message(FATAL_ERROR
      "Tolvane needs Apple clang 13 (Xcode 13) or later; this is Apple clang ${compiler_version}.")
  endif()
endfunction()
