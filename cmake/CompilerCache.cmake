# Compiles through ccache when it is installed, by way of a small launcher
# script in the build folder that sets, for this build only:
# - base_dir = the repository and no working folder in the hash, so a clone
#   in another folder reuses the objects of earlier builds on this machine
#   (the compile lines differ only in paths below the repository);
# - the sloppiness precompiled headers need (their macros and time stamps are
#   checked by the compiler itself), added to the user's own;
# - the depend mode: a compile the cache misses runs once, and ccache keeps
#   the list of headers the compiler itself writes (-MD), instead of running
#   the preprocessor first to hash its output. With an empty cache (a fresh
#   CI machine) every compile misses, and that first preprocessor run cost
#   about a quarter more processor time than compiling alone.
# - the inode cache: a header's hash is kept by its file's inode, size and
#   time stamps, so the precompiled headers (15 and 21 MB in the sanitized
#   build) and the system headers are read once instead of at every
#   compile's look-up, which halves the time of a cache hit.
# The user's other ccache settings (cache folder, size) stay in force.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  execute_process(COMMAND ${CCACHE_PROGRAM} --get-config sloppiness
                  OUTPUT_VARIABLE user_sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE got_sloppiness)
  set(ZV_CCACHE_SLOPPINESS "pch_defines,time_macros,include_file_mtime,include_file_ctime")
  if(got_sloppiness EQUAL 0 AND user_sloppiness)
    string(APPEND ZV_CCACHE_SLOPPINESS ",${user_sloppiness}")
  endif()
  set(ZV_CCACHE_BASEDIR ${CMAKE_SOURCE_DIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ccache-launcher.sh.in
                 ${CMAKE_BINARY_DIR}/ccache-launcher.sh @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher.sh)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher.sh)
endif()
