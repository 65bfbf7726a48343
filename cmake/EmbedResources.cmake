# embed_resources(TARGET folder): turns every resource file below the folder
# (XML tables and templates, PNG pictures) into constant data compiled into
# TARGET (platform::EmbeddedResources()).
# The program reads them through explicit calls, so nothing depends on the
# linker keeping a registration object.
set(ZV_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourcesScript.cmake)

function(embed_resources target folder)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.xml ${folder}/*.png)
  list(SORT inputs)
  set(output ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)
  set(absolute "")
  foreach(name ${inputs})
    list(APPEND absolute ${folder}/${name})
  endforeach()
  string(REPLACE ";" "|" joined "${inputs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DNAMES=${joined}" -DOUTPUT=${output} -P ${ZV_EMBED_SCRIPT}
    DEPENDS ${absolute} ${ZV_EMBED_SCRIPT}
    COMMENT "Embedding resources"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  # Bytes only: compiled on its own, without the shared headers, so that a
  # changed resource recompiles this file alone.
  set_source_files_properties(${output} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                              SKIP_PRECOMPILE_HEADERS ON)
endfunction()
