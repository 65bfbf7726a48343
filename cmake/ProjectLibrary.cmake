# project_library(NAME [DIR folder] [DEPENDS targets...])
# One static library from every .cpp below the folder (default: NAME). A folder
# without sources yet gives an interface library, so the build order can be
# written down before the code exists.
function(project_library name)
  cmake_parse_arguments(PL "" "DIR" "DEPENDS" ${ARGN})
  if(NOT PL_DIR)
    set(PL_DIR ${name})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${PL_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${PL_DIR}/*.c)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${PL_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${PL_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZV_LIBRARIES ${name})
endfunction()
