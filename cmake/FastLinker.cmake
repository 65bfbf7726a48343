# Links with lld when the compiler can use it: the sanitized test programs
# carry large objects, and lld links them several times faster than the
# default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZV_HAVE_LLD)
if(ZV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# zv_packed_relocations(target): the program's tens of thousands of
# relocations of its own addresses are stored packed (DT_RELR), which the
# loader applies in a fraction of the time at every start. lld learned the
# flag after the version packaged here; the system's linker has it.
function(zv_packed_relocations target)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=bfd)
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs ZV_HAVE_PACKED_RELOCATIONS)
  if(ZV_HAVE_PACKED_RELOCATIONS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd LINKER:-z,pack-relative-relocs)
  endif()
endfunction()
