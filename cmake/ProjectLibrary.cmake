# project_library(NAME [DIR folder] [DEPENDS targets...] [TESTS_ABOVE library]
#                 [OBJECTS_FROM target])
# One library (static, or shared under ZV_SHARED_LIBRARIES) from the .cpp
# files of its folder and sub-folders, less the sub-folders that are
# libraries of their own (ui/draw inside ui): every library folder is listed
# once in ZV_LIBRARY_DIRS before the first call. A
# folder without sources yet gives an interface library, so the build order
# can be written down before the code exists. TESTS_ABOVE names a library
# whose users' tests may use this one too and link it (a display that tests
# drive, which no library itself depends on). OBJECTS_FROM names an object
# library that compiles the folder's sources already (for a module of the
# program): a static library is then made of its objects instead of compiling
# them once more.
#
# Every library compiles in unity batches with the shared precompiled headers
# (cmake/BuildSpeed.cmake).
#
# Layering: check_layering() (called once after the last library) adds a build
# step that fails when a file includes a header of a library it does not
# depend on, directly or through others.
include(${CMAKE_CURRENT_LIST_DIR}/BuildSpeed.cmake)

function(project_library name)
  cmake_parse_arguments(PL "" "DIR;TESTS_ABOVE;OBJECTS_FROM" "DEPENDS" ${ARGN})
  if(NOT PL_DIR)
    set(PL_DIR ${name})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${PL_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${PL_DIR}/*.c)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${PL_DIR}/*.h)
  foreach(other ${ZV_LIBRARY_DIRS})
    string(FIND "${other}" "${PL_DIR}/" nested)
    if(nested EQUAL 0)
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other}/")
      list(FILTER headers EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other}/")
    endif()
  endforeach()
  if(sources AND PL_OBJECTS_FROM)
    add_library(${name} STATIC $<TARGET_OBJECTS:${PL_OBJECTS_FROM}>)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${PL_DEPENDS})
    add_dependencies(${name} layering_check)
  elseif(sources)
    if(ZV_SHARED_LIBRARIES)
      add_library(${name} SHARED ${sources})
      # Its calls to the functions it defines (the templates it instantiates
      # most of all) bind to its own copies: a test program's copies of the
      # same templates, compiled without the sanitizers and unoptimised,
      # would otherwise take them over, unchecked and several times slower.
      target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions)
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${PL_DEPENDS})
    add_dependencies(${name} layering_check)
    zv_unity_batches(${name})
    zv_precompiled_headers(${name} zv_library_headers)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${PL_DEPENDS})
  endif()
  set(project_deps "")
  foreach(dep ${PL_DEPENDS})
    get_property(known GLOBAL PROPERTY ZV_LIBRARY_${dep}_DIR SET)
    if(known)
      list(APPEND project_deps ${dep})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY ZV_LIBRARY_${name}_DIR ${PL_DIR})
  set_property(GLOBAL PROPERTY ZV_LIBRARY_${name}_DEPS "${project_deps}")
  if(PL_TESTS_ABOVE)
    set_property(GLOBAL APPEND PROPERTY ZV_TEST_DRIVERS "${name}:${PL_TESTS_ABOVE}")
    set_property(GLOBAL APPEND PROPERTY ZV_LAYERING_LINES "tests-above ${name} ${PL_TESTS_ABOVE}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZV_LIBRARIES ${name})
  string(REPLACE ";" "," deps_text "${project_deps}")
  set_property(GLOBAL APPEND PROPERTY ZV_LAYERING_LINES "${name} ${PL_DIR} ${deps_text}")
  set_property(GLOBAL APPEND PROPERTY ZV_LAYERING_FILES ${sources} ${headers})
endfunction()

# The libraries `name` stands on, itself included.
function(project_library_closure name out)
  set(seen "")
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_property(deps GLOBAL PROPERTY ZV_LIBRARY_${current}_DEPS)
    list(APPEND todo ${deps})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The libraries a test program of `name` links beside it: the ones marked
# TESTS_ABOVE a library that `name` stands on.
function(project_test_drivers name out)
  project_library_closure(${name} closure)
  get_property(drivers GLOBAL PROPERTY ZV_TEST_DRIVERS)
  set(found "")
  foreach(entry ${drivers})
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 driver)
    list(GET parts 1 base)
    if(base IN_LIST closure AND NOT driver IN_LIST closure)
      list(APPEND found ${driver})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

add_custom_target(layering_check)

# Writes the library graph and runs scripts/check_layering.py over every
# library, test, benchmark and fuzz source whenever one of them changes.
function(check_layering)
  get_property(lines GLOBAL PROPERTY ZV_LAYERING_LINES)
  get_property(files GLOBAL PROPERTY ZV_LAYERING_FILES)
  file(GLOB_RECURSE test_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/*.h)
  string(REPLACE ";" "\n" text "${lines}")
  set(graph ${CMAKE_BINARY_DIR}/layering/libraries.txt)
  file(WRITE ${graph}.in "${text}\n")
  configure_file(${graph}.in ${graph} COPYONLY)
  set(stamp ${CMAKE_BINARY_DIR}/layering/checked.stamp)
  set(script ${CMAKE_SOURCE_DIR}/scripts/check_layering.py)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND python3 ${script} ${CMAKE_SOURCE_DIR} ${graph}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${test_files} ${graph} ${script}
    COMMENT "Checking that no library includes a library above it"
    VERBATIM)
  add_custom_target(layering_stamp DEPENDS ${stamp})
  add_dependencies(layering_check layering_stamp)
endfunction()
