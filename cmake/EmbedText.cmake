# tolvane_embed_text(<target> <symbol> <file>)
# Compiles <file> into <target> as `extern const char <symbol>[]` and
# `extern const std::size_t <symbol>_size`, so the program carries the text
# inside its binary and reads no file at run time.
function(tolvane_embed_text target symbol file)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedTextGenerate.cmake"
    DEPENDS "${file}" "${PROJECT_SOURCE_DIR}/cmake/EmbedTextGenerate.cmake"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
