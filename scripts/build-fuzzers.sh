#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ in a separate clang build
# (build/fuzz). Not part of the normal test run. Run one with, for example:
#   mkdir -p corpus && cp fuzz/seeds/xml/* corpus/
#   build/fuzz/fuzz/fuzz_xml_reader -max_total_time=60 corpus
# Seeds by target (fuzz/seeds/<folder>): xml for the XML readers, grad for
# gradient_file, res for resource_file, pal for palette_file, custom for
# custom_colors, reg for registry_store (record payloads; the target frames
# them), clip for clipboard_items, uri for uri_list, dirs for user_dirs, obj
# for object_binary (group records written by the program), font for
# font_file, glyph_outline and pdf_font_program, dib for dib_file, pic for picture_codec,
# raster_png and raster_jpeg (dib, font and pic from
# scripts/make-fuzz-seeds.py, which also writes the hostile pictures into pic,
# gif and media, the BMP depths into bmp and media, and the bombs into pdf,
# svg and zip), project for project_file (project
# files, and help packages read as they stand), mesk_v1 for mesk_v1
# (version-1 project files with glyphs, shapes, shadows and holes), v456 for
# project_v456 (project files of versions 4 to 6 with every kind of object
# element), mesk23 for project_documents_v23 (version 2 and 3 documents of
# every page layout), embroidery for embroidery (stitch files, the first byte
# picking the format), hus_stream for hus_stream (from make-fuzz-seeds.py),
# svg for svg_reader and svg_import (librsvg's crash fixtures, a few SVG 1.1
# documents and one of them gzip-compressed, shapes without an svg root, and
# an SVGZ of 4,000 rectangles, the small form of one of nine million), mivo
# for content_container (design and pattern containers), mivobundle for
# content_bundle (a bundle of two containers),
# mivoinstr for content_extract (an instructions payload of two files), dxf for
# dxf_file (drawings written by ezdxf: lines, curves, blocks and a leader). bmp
# for raster_bmp, gif for raster_gif, media for media_importers (the first
# byte picks the importer: 0 BMP, 1 GIF, 2 PNG, 3 JPEG, 4 TIFF), pdf for
# pdf_page (a page of paths, forms, ExtGState and a soft mask, cut at ten
# offsets, without its cross-reference table, with object streams, encrypted,
# a form that draws itself and 100,000 nested arrays; shadings, images and a
# tiling pattern with a calculator tint; a content stream deflated twice that
# inflates past the target's operator budget, a two-hundredth of the
# program's, and forms that draw one another in a 2^30 fan-out), zip for
# zip_archive (an archive of forty empty entries in folders;
# fuzz/seeds/zip/make_many_entries.py adds one of 65,535), fcm for fcm_file
# (two pieces: a line and cubic run, and a dot), plt for plt_file (pen, short pen, page and
# tool-block instructions), gsd for gsd_file (lines, a polyline, a picture, a
# spline, an arc and a text), wpc for wpc_file (archives of paths, circles,
# ellipses, drill points, bitmaps, nested pictures, a text line and a picture
# fill) and mtc for mtc_file (containers of versions 1, 2, 6 and 7 with
# embedded files, patterns, dashes and closing curves).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: the fuzz targets need clang's libFuzzer" >&2
  exit 1
fi
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZV_BUILD_FUZZERS=ON -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=OFF -DZV_SANITIZERS=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "${FUZZ_JOBS:-4}"
echo "Fuzz targets are in $build/fuzz"
