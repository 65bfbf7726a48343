# Links with lld when the compiler can use it: the sanitized test programs
# carry large objects, and lld links them several times faster than the
# default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZV_HAVE_LLD)
if(ZV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
