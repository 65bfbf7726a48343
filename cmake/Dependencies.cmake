# Every outside library the program uses, found once and exposed as ZV:: targets.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

function(zv_pkg target module)
  pkg_check_modules(${target}_PC REQUIRED IMPORTED_TARGET ${module})
  add_library(ZV::${target} ALIAS PkgConfig::${target}_PC)
endfunction()

# The file name (with its major version) of a library that the program opens
# itself at run time: `out` gets "<stem>.so.N" for the library at `path`. A
# fourth argument is the version's pattern when the shared object's name
# carries more than the major version.
function(zv_shared_object_name out path stem)
  set(version "[0-9]+")
  if(ARGC GREATER 3)
    set(version "${ARGV3}")
  endif()
  get_filename_component(real ${path} REALPATH)
  get_filename_component(file ${real} NAME)
  string(REGEX MATCH "^${stem}\\.so\\.${version}" name ${file})
  if(NOT name)
    message(FATAL_ERROR "${stem}'s shared object (${file}) has no version number")
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

zv_pkg(expat    expat)
# Crypto++ as a shared library costs every start some 30 000 symbol look-ups
# (its vtables); its archive (position-independent), where the system has
# one, is bound when the program is linked.
find_library(CRYPTOPP_ARCHIVE NAMES libcrypto++.a libcryptopp.a)
if(CRYPTOPP_ARCHIVE)
  pkg_check_modules(cryptopp_PC REQUIRED libcrypto++)
  add_library(ZV::cryptopp INTERFACE IMPORTED)
  target_include_directories(ZV::cryptopp INTERFACE ${cryptopp_PC_INCLUDE_DIRS})
  target_link_libraries(ZV::cryptopp INTERFACE ${CRYPTOPP_ARCHIVE} Threads::Threads)
else()
  zv_pkg(cryptopp libcrypto++)
endif()
zv_pkg(zlib     zlib)
# The PNG writers pack their image data in one pass (foundation/codecs/png_encode.cpp).
zv_pkg(libdeflate libdeflate)
# The photographs' EXIF block, the TIFF and GIF codecs and (below) the
# barcode symbols: only their headers are used. Each is loaded on its first
# use (foundation/codecs/exif_library.cpp, model/kinds/tiff_library.cpp,
# model/kinds/gif_library.cpp, dialogs/generators/zint_library.cpp), since
# every library in the program's list costs each start its loading (libtiff
# brings four more). ZV_<NAME>_LIBRARY_FILE is the file name each opens.
# zv_header_library(target module stem variable loader): ZV::<target> with
# the headers of the pkg-config module, and `variable` the shared object's
# name, which the one source file `loader` is compiled with (set before its
# library's target is made: such a file compiles on its own).
function(zv_header_library target module stem variable loader)
  pkg_check_modules(${target}_PC REQUIRED ${module})
  find_library(${variable}_PATH ${stem} HINTS ${${target}_PC_LIBRARY_DIRS} REQUIRED)
  zv_shared_object_name(name ${${variable}_PATH} lib${stem})
  set(${variable} ${name} PARENT_SCOPE)
  add_library(ZV::${target} INTERFACE IMPORTED)
  target_include_directories(ZV::${target} INTERFACE ${${target}_PC_INCLUDE_DIRS})
  target_compile_options(ZV::${target} INTERFACE ${${target}_PC_CFLAGS_OTHER})
  set_source_files_properties(${CMAKE_SOURCE_DIR}/${loader} PROPERTIES
                              COMPILE_DEFINITIONS ${variable}="${name}")
endfunction()
zv_header_library(libexif libexif exif ZV_EXIF_LIBRARY_FILE foundation/codecs/exif_library.cpp)
# XML documents (the resources, projects, settings). Only libxml2's headers
# are used: the first document read loads the library
# (platform/resources/xml_library.cpp), since it brings ICU to every start.
# ZV_XML2_LIBRARY_FILE is the file name it opens. The benchmarks and fuzzers
# that call libxml2 themselves link it: ZV::libxml2_linked.
zv_header_library(libxml2 libxml-2.0 xml2 ZV_XML2_LIBRARY_FILE
                  platform/resources/xml_library.cpp)
zv_pkg(libxml2_linked libxml-2.0)
# ZIP archives: only minizip's headers are used (see the EXIF block above);
# the first archive packed, listed or extracted loads the library
# (foundation/files/minizip_library.cpp). zlib itself stays linked.
zv_header_library(minizip minizip minizip ZV_MINIZIP_LIBRARY_FILE
                  foundation/files/minizip_library.cpp)
zv_pkg(libjpeg  libjpeg)
zv_pkg(libpng   libpng)
zv_header_library(libtiff libtiff-4 tiff ZV_TIFF_LIBRARY_FILE model/kinds/tiff_library.cpp)
# DXF drawings (ASCII DXF; no DWG reader exists in the distribution).
zv_pkg(dxflib   dxflib)
zv_header_library(libgif libgif gif ZV_GIF_LIBRARY_FILE model/kinds/gif_library.cpp)
# ICC colour profiles (Little CMS): only its headers are used by the program,
# which loads it at the first conversion through a profile
# (foundation/codecs/lcms_library.cpp); nothing at start-up needs it. The PDF
# code calls it directly, so the PDF module and library link it, as do the
# tests that make profiles of their own: ZV::lcms2_linked.
zv_header_library(lcms2 lcms2 lcms2 ZV_LCMS2_LIBRARY_FILE foundation/codecs/lcms_library.cpp)
zv_pkg(lcms2_linked lcms2)
# PDF documents read (the 0.9 interface: PdfContentsTokenizer, PdfVariant)
# and PDF pages written: by the PDF module (modules/pdf), which the program
# loads on first use, and by the tests, benchmarks and fuzzers that link the
# PDF code; never by the program itself.
zv_pkg(podofo   libpodofo)
zv_pkg(cairo    cairo)
zv_pkg(freetype freetype2)
zv_pkg(fontconfig fontconfig)
# The mat sizes and the library's indexes. Only SQLite's headers are used
# (see the EXIF block above): the first database opened loads the library
# (foundation/files/sqlite_library.cpp), since the program opens none at its
# start. The tests that read and write the databases themselves link it.
zv_header_library(sqlite3 sqlite3 sqlite3 ZV_SQLITE_LIBRARY_FILE
                  foundation/files/sqlite_library.cpp)
if(ZV_BUILD_TESTS)
  zv_pkg(sqlite3_linked sqlite3)
endif()
zv_pkg(gtk3     gtk+-3.0)
# The GTK display watches the X key map on a connection of its own.
zv_pkg(x11      x11)
# While the program starts, the theme's wait cursor is read as one picture.
zv_pkg(xcursor  xcursor)
# The desktop keyring's client. Only its headers are used, with GLib and GIO
# beneath them: the keyring calls load the library the first time a secret
# is stored or looked up (platform/keyring/desktop_keyring.cpp), not at every
# start. ZV_SECRET_LIBRARY_FILE is the file name they open (its shared-object
# name).
pkg_check_modules(libsecret_PC REQUIRED libsecret-1)
pkg_check_modules(gio_PC REQUIRED IMPORTED_TARGET gio-2.0)
find_library(ZV_SECRET_LIBRARY secret-1 HINTS ${libsecret_PC_LIBRARY_DIRS} REQUIRED)
zv_shared_object_name(ZV_SECRET_LIBRARY_FILE ${ZV_SECRET_LIBRARY} libsecret-1)
add_library(ZV::libsecret INTERFACE IMPORTED)
target_include_directories(ZV::libsecret INTERFACE ${libsecret_PC_INCLUDE_DIRS})
target_compile_options(ZV::libsecret INTERFACE ${libsecret_PC_CFLAGS_OTHER})
target_link_libraries(ZV::libsecret INTERFACE PkgConfig::gio_PC)
# The print spooler (CUPS) of the printer transport and the printing; the
# library ships no pkg-config file. The program uses only its headers: the
# spooler loads the library on first use (device/printing/cups_library.cpp),
# since it brings TLS, Kerberos and service discovery to every start.
# ZV_CUPS_LIBRARY_FILE is the file name it opens; the tests' own print server
# links the library (ZV::cups).
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
zv_shared_object_name(ZV_CUPS_LIBRARY_FILE ${CUPS_LIBRARY} libcups)
add_library(ZV::cups_headers INTERFACE IMPORTED)
target_include_directories(ZV::cups_headers INTERFACE ${CUPS_INCLUDE_DIR})
add_library(ZV::cups INTERFACE IMPORTED)
target_link_libraries(ZV::cups INTERFACE ZV::cups_headers ${CUPS_LIBRARY})
# The serial devices of the transports' port search and the USB printers.
# Only its headers are used: the searches load the library on first use
# (platform/serial/udev_library.cpp), not at every start. ZV_UDEV_LIBRARY_FILE
# is the file name it opens (the library's shared-object name).
zv_header_library(libudev libudev udev ZV_UDEV_LIBRARY_FILE platform/serial/udev_library.cpp)
# USB devices without a kernel driver of their class (libusb-1.0) and FTDI
# chips (libftdi1): both loaded at run time, so only their headers are used.
pkg_check_modules(usb_headers_PC REQUIRED libusb-1.0 libftdi1)
add_library(ZV::usb_headers INTERFACE IMPORTED)
target_include_directories(ZV::usb_headers INTERFACE ${usb_headers_PC_INCLUDE_DIRS})
# Bluetooth RFCOMM sockets and the service lookup of their channel. Only the
# headers are used: the socket transport loads the library on first use
# (device/transports/bluetooth_library.cpp). ZV_BLUETOOTH_LIBRARY_FILE is the
# file name it opens.
zv_header_library(bluetooth bluez bluetooth ZV_BLUETOOTH_LIBRARY_FILE
                  device/transports/bluetooth_library.cpp)
# The HTTP client of the online services. Only its headers are used: the
# client loads the library on first use (device/http/curl_library.cpp), since
# it brings a dozen libraries more to every start. ZV_CURL_LIBRARY_FILE is the
# file name it opens (the library's shared-object name).
pkg_check_modules(curl_PC REQUIRED libcurl)
find_library(ZV_CURL_LIBRARY curl HINTS ${curl_PC_LIBRARY_DIRS} REQUIRED)
zv_shared_object_name(ZV_CURL_LIBRARY_FILE ${ZV_CURL_LIBRARY} libcurl)
add_library(ZV::curl INTERFACE IMPORTED)
target_include_directories(ZV::curl SYSTEM INTERFACE ${curl_PC_INCLUDE_DIRS})
# Scanners. Only SANE's headers are used: the scanner loads the library on
# first use (raster/scan/sane_library.cpp), since it brings libusb to every
# start. ZV_SANE_LIBRARY_FILE is the file name it opens.
zv_header_library(sane sane-backends sane ZV_SANE_LIBRARY_FILE raster/scan/sane_library.cpp)
# QR codes of the QR code generator.
zv_pkg(qrcodegen qrcodegencpp)
# One-dimensional barcodes of the barcode generator; zint ships no
# pkg-config file. Only its headers are used (see the EXIF block above). Its
# shared object's name carries the minor version too (libzint.so.2.11).
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY zint REQUIRED)
zv_shared_object_name(ZV_ZINT_LIBRARY_FILE ${ZINT_LIBRARY} libzint "[0-9]+\\.[0-9]+")
add_library(ZV::zint INTERFACE IMPORTED)
target_include_directories(ZV::zint INTERFACE ${ZINT_INCLUDE_DIR})
# The file name for the one file that loads it.
set_source_files_properties(${CMAKE_SOURCE_DIR}/dialogs/generators/zint_library.cpp PROPERTIES
                            COMPILE_DEFINITIONS ZV_ZINT_LIBRARY_FILE="${ZV_ZINT_LIBRARY_FILE}")
# Synthetic input for the tests of the GTK display.
if(ZV_BUILD_TESTS)
  zv_pkg(xtst xtst)
  # udev and sysfs trees of the tests' own for the serial port search.
  zv_pkg(umockdev umockdev-1.0)
endif()
# GEOS (C API): beside our engine in the benchmarks, and the independent
# oracle of the shape operations' tests.
if(ZV_BUILD_BENCH OR ZV_BUILD_TESTS)
  zv_pkg(geos geos)
endif()

# Clipper (polygon clipping) ships no pkg-config file on every release.
find_path(POLYCLIPPING_INCLUDE_DIR clipper.hpp PATH_SUFFIXES polyclipping REQUIRED)
find_library(POLYCLIPPING_LIBRARY polyclipping REQUIRED)
add_library(ZV::polyclipping INTERFACE IMPORTED)
target_include_directories(ZV::polyclipping INTERFACE ${POLYCLIPPING_INCLUDE_DIR})
target_link_libraries(ZV::polyclipping INTERFACE ${POLYCLIPPING_LIBRARY})

# Potrace (bitmap tracing) ships no pkg-config file. Only its headers are
# used (see the EXIF block above): the first trace loads the library
# (raster/trace/potrace_library.cpp). ZV_POTRACE_LIBRARY_FILE is the file
# name it opens.
find_path(POTRACE_INCLUDE_DIR potracelib.h REQUIRED)
find_library(POTRACE_LIBRARY potrace REQUIRED)
zv_shared_object_name(ZV_POTRACE_LIBRARY_FILE ${POTRACE_LIBRARY} libpotrace)
add_library(ZV::potrace INTERFACE IMPORTED)
target_include_directories(ZV::potrace INTERFACE ${POTRACE_INCLUDE_DIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/raster/trace/potrace_library.cpp PROPERTIES
                            COMPILE_DEFINITIONS ZV_POTRACE_LIBRARY_FILE="${ZV_POTRACE_LIBRARY_FILE}")

# OpenCV's core and image processing (the scan warp), linked only into the
# scan warp's module (modules/scan_warp), which the program loads on the
# first warp. Its image-file library is not linked even there: the module
# opens it on its first write (image_file_writer.cpp), since it brings some
# seventy libraries more. ZV_OPENCV_IMGCODECS_FILE is the file name it opens.
find_path(ZV_OPENCV_INCLUDE opencv2/imgproc.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(ZV_OPENCV_CORE opencv_core REQUIRED)
find_library(ZV_OPENCV_IMGPROC opencv_imgproc REQUIRED)
find_library(ZV_OPENCV_IMGCODECS opencv_imgcodecs REQUIRED)
get_filename_component(zv_opencv_imgcodecs_real ${ZV_OPENCV_IMGCODECS} REALPATH)
get_filename_component(ZV_OPENCV_IMGCODECS_FILE ${zv_opencv_imgcodecs_real} NAME)
add_library(ZV::opencv INTERFACE IMPORTED)
target_include_directories(ZV::opencv SYSTEM INTERFACE ${ZV_OPENCV_INCLUDE})
target_link_libraries(ZV::opencv INTERFACE ${ZV_OPENCV_IMGPROC} ${ZV_OPENCV_CORE})

if(ZV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Local help pages: the HTML and CSS layout engine (its shared library needs
# gumbo, the HTML parser, beside it). Only the HTML module (modules/html) and
# the engine the tests link in its place use it, never the program's own
# libraries. The library ships no pkg-config file.
find_path(LITEHTML_INCLUDE_DIR litehtml.h PATH_SUFFIXES litehtml REQUIRED)
find_library(LITEHTML_LIBRARY litehtml REQUIRED)
find_library(GUMBO_LIBRARY gumbo REQUIRED)
add_library(ZV::litehtml INTERFACE IMPORTED)
target_include_directories(ZV::litehtml SYSTEM INTERFACE ${LITEHTML_INCLUDE_DIR})
target_compile_definitions(ZV::litehtml INTERFACE LITEHTML_UTF8)
target_link_libraries(ZV::litehtml INTERFACE ${LITEHTML_LIBRARY} ${GUMBO_LIBRARY})
