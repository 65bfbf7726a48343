# embed_artwork(TARGET folder name): turns the SVG files of the folder into
# constant data compiled into TARGET, read through the function `name`
# (std::span<const EmbeddedArtwork> name(), see
# platform/resources/embedded_artwork.h).
set(ZV_EMBED_ARTWORK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedArtworkScript.cmake)

function(embed_artwork target folder name)
  file(GLOB inputs CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.svg ${folder}/*.svgz)
  list(SORT inputs)
  set(output ${CMAKE_BINARY_DIR}/generated/${name}.cpp)
  set(absolute "")
  foreach(file ${inputs})
    list(APPEND absolute ${folder}/${file})
  endforeach()
  string(REPLACE ";" "|" joined "${inputs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DNAMES=${joined}" -DOUTPUT=${output}
            -DFUNCTION=${name} -P ${ZV_EMBED_ARTWORK_SCRIPT}
    DEPENDS ${absolute} ${ZV_EMBED_ARTWORK_SCRIPT}
    COMMENT "Embedding artwork"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  set_source_files_properties(${output} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                              SKIP_PRECOMPILE_HEADERS ON)
endfunction()
