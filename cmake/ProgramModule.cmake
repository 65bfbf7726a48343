# A module beside the program, loaded on its first use instead of at every
# start (modules/*): the target zevadezode_<name>, the file
# zevadezode-<name>.so in the program's folder, built from SOURCES and
# linking LIBRARIES. It exports only the entries its folder's entries.map
# names, and whatever it would miss of the program fails its link instead of
# its loading (the sanitizers' runtime is the program's, so not there). The
# object <name>_linked (linked_<name>_code.cpp in the folder, over the
# library LINKED) is what the tests, benchmarks and fuzzers link instead: it
# hands the entries over before main.
function(zv_program_module name)
  cmake_parse_arguments(MODULE "" "LINKED" "SOURCES;LIBRARIES" ${ARGN})
  set(target zevadezode_${name})
  add_library(${target} MODULE ${MODULE_SOURCES})
  set_target_properties(${target} PROPERTIES
                        OUTPUT_NAME zevadezode-${name} PREFIX ""
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${MODULE_LIBRARIES})
  target_link_options(${target} PRIVATE
                      LINKER:--version-script=${CMAKE_CURRENT_SOURCE_DIR}/entries.map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${CMAKE_CURRENT_SOURCE_DIR}/entries.map)
  if(NOT ZV_SANITIZERS AND NOT ZV_BUILD_FUZZERS)
    target_link_options(${target} PRIVATE LINKER:-z,defs)
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION bin)
  add_library(${name}_linked OBJECT linked_${name}_code.cpp)
  target_link_libraries(${name}_linked PUBLIC ${MODULE_LINKED})
endfunction()
