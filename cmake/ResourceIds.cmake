# resource_ids(TARGET folder): generates resources/resource_ids.h (a constant
# per symbolic name given in the resource files below the folder),
# resources/resource_id_table.h (the names with their kinds, for the tests)
# and resources/resource_index.h (where each resource is, for reading the
# built-in resources on demand) under the build's generated/ folder, again
# whenever a resource file changes.
# A resource without a name, or a name or an id given twice, fails the build
# with the file and line. The script leaves a header with an unchanged text
# alone, so that editing a text rebuilds only what embeds it. TARGET and
# everything linking it build after the headers.
set(ZV_RESOURCE_IDS_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/generate_resource_ids.py)

function(resource_ids target folder)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${folder}/*.xml)
  set(output ${CMAKE_BINARY_DIR}/generated/resources)
  set(headers ${output}/resource_ids.h ${output}/resource_id_table.h ${output}/resource_index.h)
  add_custom_command(
    OUTPUT ${headers}
    COMMAND python3 ${ZV_RESOURCE_IDS_SCRIPT} ${folder} ${output}
    DEPENDS ${inputs} ${ZV_RESOURCE_IDS_SCRIPT}
    COMMENT "Generating resource ids"
    VERBATIM)
  add_custom_target(${target}_resource_ids DEPENDS ${headers})
  add_dependencies(${target} ${target}_resource_ids)
endfunction()
