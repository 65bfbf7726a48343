# Compile-time savers shared by every library, test program and benchmark.
#
# Unity batches: the sources of a target are compiled a few at a time as one
# translation unit, so the headers they share are parsed once per batch.
# scripts/unity_batches.py chooses the batches: two files whose own helpers
# (anonymous namespace, static, macros) could meet stay apart, so no helper
# can clash with or silently overload another. A file that must compile on its
# own anyway is marked with the source property SKIP_UNITY_BUILD_INCLUSION.
# The batch files name their sources by relative paths: a clone in another
# folder compiles the same text and reuses the objects ccache holds for it.
# The batches are chosen when CMake runs: after adding a helper to a file,
# re-run it if the compiler reports a clash inside a batch.
#
# Precompiled headers: the standard library headers most sources include (and
# the test framework for the tests) are precompiled once per kind of target
# and reused by every target of that kind. The compiler refuses a precompiled
# header made with other options (-Winvalid-pch, an error under ZV_WERROR), so
# every target of a kind compiles with the same flags and definitions: -pthread
# for all (GTK's and Google Benchmark's flags bring it to some), and no
# per-target definitions.
option(ZV_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(ZV_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")
option(ZV_PRECOMPILED_HEADERS "Precompile the standard library and test framework headers" ON)
if(ZV_PRECOMPILED_HEADERS)
  add_compile_options(-pthread)
  # clang stamps a precompiled header with the time it was made, so ccache
  # could neither store it nor reuse an object compiled with it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()
if(ZV_UNITY_BUILD)
  find_program(ZV_PYTHON3 python3 REQUIRED)
  set_property(GLOBAL PROPERTY ZV_UNITY_REQUESTS "")
  set(ZV_UNITY_BATCHES_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/unity_batches.py)
endif()

set(ZV_STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
    <cstdlib> <cstring> <functional> <limits> <map> <memory> <mutex> <optional>
    <set> <string> <string_view> <unordered_map> <utility> <vector>)

# zv_optimised_when_sanitized(SOURCES...): the sanitized build compiles
# SOURCES at -O2 (still instrumented), for code whose tests run long loops
# (over pixels, edges, names or characters), which unoptimised instrumented
# code takes minutes for. Not -O1: clang inlines nothing there that is not
# marked always-inline, so each std::array or std::vector subscript and
# iterator step in those loops stays a call. Each file costs about twice its
# unoptimised compile time, outside the unity batches. The precompiled headers
# are unoptimised ones, so these files compile without them. Call it before
# the target of SOURCES is made: its unity batches leave them out.
function(zv_optimised_when_sanitized)
  if(ZV_SANITIZERS)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2
                                SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# zv_unity_batches(TARGET): compiles TARGET's C++ sources in unity batches of
# at most ZV_UNITY_BATCH_SIZE. Generated sources, those marked
# SKIP_UNITY_BUILD_INCLUSION and those with options of their own compile on
# their own. The batches of every target are chosen at the end of the
# configuration, by one run of the script.
function(zv_unity_batches target)
  if(NOT ZV_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched "")
  foreach(src ${sources})
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${source_dir})
    get_source_file_property(generated ${src} GENERATED)
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    # A file with options of its own compiles on its own with them.
    foreach(own COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${src} ${own})
      if(value)
        set(skip ON)
      endif()
    endforeach()
    if(src MATCHES "\\.cpp$" AND NOT generated AND NOT skip)
      list(APPEND batched ${src})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  string(REPLACE ";" "|" line "${target}|${ZV_UNITY_BATCH_SIZE}|${batched}")
  get_property(requests GLOBAL PROPERTY ZV_UNITY_REQUESTS)
  if(NOT requests)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zv_write_unity_batches)
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY ZV_UNITY_REQUESTS "${line}\n")
endfunction()

# Runs scripts/unity_batches.py over every target's request and gives each
# target its batch files; the batched sources stay listed (for editors) but
# compile only through their batch.
function(zv_write_unity_batches)
  get_property(requests GLOBAL PROPERTY ZV_UNITY_REQUESTS)
  set(request_file ${CMAKE_BINARY_DIR}/unity/requests.txt)
  file(CONFIGURE OUTPUT ${request_file} CONTENT "${requests}")
  execute_process(COMMAND ${ZV_PYTHON3} ${ZV_UNITY_BATCHES_SCRIPT} ${request_file}
                  OUTPUT_VARIABLE lines RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/unity_batches.py failed")
  endif()
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line ${lines})
    string(REPLACE "|" ";" members "${line}")
    list(POP_FRONT members target)
    list(LENGTH members count)
    if(count LESS 2)
      continue()
    endif()
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(batch_dir ${binary_dir}/unity/${target})
    get_property(index TARGET ${target} PROPERTY ZV_UNITY_BATCH_COUNT)
    if(NOT index)
      set(index 0)
    endif()
    set(batch ${batch_dir}/batch_${index}.cpp)
    math(EXPR index "${index} + 1")
    set_property(TARGET ${target} PROPERTY ZV_UNITY_BATCH_COUNT ${index})
    # GCC takes a class of an included file for one of a header's, and would
    # warn about every test fixture in an anonymous namespace (clang has no
    # such warning, and would warn about the unknown name).
    string(CONCAT text "// Generated by cmake/BuildSpeed.cmake: one unity batch of ${target}.\n"
                  "#if defined(__GNUC__) && !defined(__clang__)\n"
                  "#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"\n"
                  "#endif\n")
    foreach(src ${members})
      file(RELATIVE_PATH relative ${batch_dir} ${src})
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    file(CONFIGURE OUTPUT ${batch} CONTENT "${text}")
    set_source_files_properties(${members} DIRECTORY ${source_dir} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batch})
  endforeach()
endfunction()

# zv_precompiled_headers(TARGET DONOR [HEADERS...]): TARGET precompiles HEADERS
# when it is DONOR, else reuses DONOR's. C sources are left alone.
function(zv_precompiled_headers target donor)
  if(NOT ZV_PRECOMPILED_HEADERS)
    return()
  endif()
  if(target STREQUAL donor)
    list(TRANSFORM ARGN PREPEND "$<$<COMPILE_LANGUAGE:CXX>:" OUTPUT_VARIABLE headers)
    list(TRANSFORM headers APPEND ">")
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endif()
endfunction()

# The donor of the libraries' precompiled headers: no sources of its own,
# compiled like a library (position-independent, -pthread).
if(ZV_PRECOMPILED_HEADERS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled/library_headers.cpp
       CONTENT "// Holds the libraries' precompiled headers.\n")
  add_library(zv_library_headers OBJECT ${CMAKE_BINARY_DIR}/precompiled/library_headers.cpp)
  zv_precompiled_headers(zv_library_headers zv_library_headers ${ZV_STANDARD_HEADERS})
endif()
