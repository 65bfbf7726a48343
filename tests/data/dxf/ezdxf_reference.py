# The reference of the DXF real-file table: makes the test's own drawings
# with ezdxf, then reads every drawing (the library of a CAD program and the
# made ones) with ezdxf in this one process and writes, per drawing, the
# bounding box and the total flattened length of the entities the importer
# brings in, in 1/96 inch at the drawing's true size (y up).
#
# python3 ezdxf_reference.py OUTPUT_FOLDER LIBRARY_FOLDER...
import glob
import math
import os
import sys

import ezdxf
from ezdxf import bbox, recover
from ezdxf import path as ezpath

# Metres per unit of each $INSUNITS code; None: no length.
METRES = [None, 0.0254, 0.3048, 1609.344, 1e-3, 1e-2, 1.0, 1e3, 0.0254e-6, 0.0254e-3,
          0.9144, 1e-10, 1e-9, 1e-6, 0.1, 10.0, 100.0, 1e9, 149597870700.0,
          9460730472580800.0, 3.0856775814913673e16, 1200 / 3937, 100 / 3937, 3600 / 3937,
          6336000 / 3937]
DRAWN = {"LINE", "ARC", "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE", "SPLINE", "HATCH",
         "SOLID", "TRACE"}
MAX_DEPTH = 16


def header_integers(file_name):
    """The integer header variables the file itself holds (ezdxf fills in
    defaults for a drawing without a header)."""
    found = {}
    try:
        with open(file_name, "rb") as f:
            lines = f.read().decode("latin-1").splitlines()
    except OSError:
        return found
    name = None
    for code, value in zip(lines[0::2], lines[1::2]):
        code, value = code.strip(), value.strip()
        if code == "0" and value == "ENDSEC" and found:
            break
        if code == "9":
            name = value
        elif name and code in ("70", "1070"):
            try:
                found[name] = int(value)
            except ValueError:
                pass
            name = None
        if code == "2" and value == "ENTITIES":
            break
    return found


def units_per_drawing_unit(file_name):
    header = header_integers(file_name)
    code = header.get("$INSUNITS")
    metres = METRES[code] if code is not None and 0 <= code < len(METRES) else None
    if metres is None:
        # No unit named: as $MEASUREMENT says; metric when it says nothing.
        metres = 0.0254 if header.get("$MEASUREMENT", 1) == 0 else 1e-3
    return metres / 0.0254 * 96


def expand(entity, depth, out):
    kind = entity.dxftype()
    if kind == "INSERT":
        if depth >= MAX_DEPTH:
            return
        for placed in entity.multi_insert():
            try:
                children = list(placed.virtual_entities())
            except Exception:
                continue
            for child in children:
                expand(child, depth + 1, out)
    elif kind in DRAWN:
        if kind == "POLYLINE" and not entity.is_2d_polyline:
            return
        if kind == "ELLIPSE" and depth > 0:
            # ezdxf's placed copy of a whole ellipse whose end parameter was
            # stored a hair short of a turn ends a hair after its start.
            sweep = (entity.dxf.end_param - entity.dxf.start_param) % math.tau
            if sweep < 1e-9:
                entity.dxf.end_param = entity.dxf.start_param + math.tau
        out.append(entity)


def handles_drawn(entities):
    return {e.dxf.handle for e in entities if e.dxf.hasattr("handle")}


def boundary_drawn_elsewhere(hatch, drawn):
    """An associative hatch whose every boundary path names entities drawn as well."""
    if not hatch.dxf.get("associative", 0):
        return False
    paths = list(hatch.paths)
    if not paths:
        return False
    for p in paths:
        sources = list(getattr(p, "source_boundary_objects", []) or [])
        if not sources or not all(h in drawn for h in sources):
            return False
    return True


def flattened_length(entity, distance):
    """The length of the entity's flattened paths, and how many there are."""
    total = 0.0
    count = 0
    try:
        if entity.dxftype() == "HATCH":
            paths = list(ezpath.from_hatch(entity))
        else:
            paths = [ezpath.make_path(entity)]
    except Exception:
        return None, 0
    for p in paths:
        for sub in p.sub_paths():
            count += 1
            points = list(sub.flattening(distance))
            for a, b in zip(points, points[1:]):
                total += a.distance(b)
    return total, count


def reference(file_name):
    try:
        doc = ezdxf.readfile(file_name)
    except Exception:
        try:
            doc, _ = recover.readfile(file_name)
        except Exception as error:
            return "unreadable", None, None
    layouts = [doc.modelspace()]
    try:
        layouts.append(doc.paperspace())
    except Exception:
        pass
    entities = []
    for layout in layouts:
        for entity in layout:
            expand(entity, 0, entities)
    factor = units_per_drawing_unit(file_name)
    if not entities:
        return "empty", None, 0.0
    rough = bbox.extents(entities, fast=True)
    if not rough.has_data:
        return "empty", None, 0.0
    # Curves flattened finely for the drawing's size, whatever its unit.
    box = bbox.extents(entities, flatten=max(rough.size.x, rough.size.y) * 1e-6 or 1e-12)
    size = max(box.size.x, box.size.y)
    distance = max(size * 1e-5, 1e-12)
    drawn = handles_drawn(entities)
    length = 0.0
    paths = 0
    for entity in entities:
        if entity.dxftype() == "HATCH" and boundary_drawn_elsewhere(entity, drawn):
            continue
        piece, count = flattened_length(entity, distance)
        if piece is None:
            return "unmeasured", None, None
        length += piece
        paths += count
    corners = (box.extmin.x * factor, box.extmin.y * factor, box.extmax.x * factor,
               box.extmax.y * factor, length * factor, paths)
    return "ok", corners, length * factor


def make_drawings(folder):
    """The test's own drawings: every unit code, the headers that name none,
    and each kind of entity the importer draws or leaves out."""
    os.makedirs(folder, exist_ok=True)

    def new(version="R2010"):
        doc = ezdxf.new(version)
        return doc, doc.modelspace()

    def sample(msp, size=1.0):
        msp.add_line((0, 0), (40 * size, 0))
        msp.add_arc((20 * size, 0), 10 * size, 0, 180)
        msp.add_circle((10 * size, 25 * size), 5 * size)

    for code in range(0, 25):
        doc, msp = new()
        doc.header["$INSUNITS"] = code
        doc.header["$MEASUREMENT"] = 0 if code == 0 else 1
        # Some 100 mm across in every unit, but no smaller than ezdxf
        # measures (an astronomical unit's drawing is larger).
        metres = METRES[code] or 0.0254
        sample(msp, max(0.0025 / metres, 1e-3))
        doc.saveas(os.path.join(folder, "units-%02d.dxf" % code))
    for name, measurement in (("english", 0), ("metric", 1), ("neither", None)):
        doc, msp = new()
        del doc.header["$INSUNITS"]
        if measurement is None:
            del doc.header["$MEASUREMENT"]
        else:
            doc.header["$MEASUREMENT"] = measurement
        sample(msp)
        doc.saveas(os.path.join(folder, "no-insunits-%s.dxf" % name))
    with open(os.path.join(folder, "r12-no-header.dxf"), "w") as f:
        f.write("0\nSECTION\n2\nENTITIES\n"
                "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n90\n21\n0\n"
                "0\nLINE\n8\n0\n10\n90\n20\n0\n11\n90\n21\n40\n"
                "0\nCIRCLE\n8\n0\n10\n30\n20\n20\n40\n12\n"
                "0\nENDSEC\n0\nEOF\n")
    doc, msp = new("R12")
    msp.add_polyline2d([(0, 0), (30, 0), (30, 20)], format="xy")
    msp.add_arc((0, 0), 15, 30, 120)
    doc.saveas(os.path.join(folder, "r12-ezdxf.dxf"))

    def hatch_drawing(name, fill):
        doc, msp = new()
        doc.header["$INSUNITS"] = 4
        hatch = msp.add_hatch(color=1)
        fill(hatch)
        doc.saveas(os.path.join(folder, name))

    hatch_drawing("hatch-lines.dxf", lambda h: h.paths.add_polyline_path(
        [(0, 0), (100, 0), (100, 50), (0, 50)], is_closed=True))

    def lines_edges(h):
        p = h.paths.add_edge_path()
        p.add_line((0, 0), (80, 0))
        p.add_line((80, 0), (80, 30))
        p.add_line((80, 30), (0, 30))
        p.add_line((0, 30), (0, 0))
    hatch_drawing("hatch-line-edges.dxf", lines_edges)

    def arc_edges(h):
        p = h.paths.add_edge_path()
        p.add_line((0, 0), (60, 0))
        p.add_arc((60, 20), 20, -90, 90)
        p.add_line((60, 40), (0, 40))
        p.add_arc((0, 20), 20, 90, 270)
    hatch_drawing("hatch-arc-edges.dxf", arc_edges)

    def clockwise_arc_edges(h):
        p = h.paths.add_edge_path()
        p.add_line((0, 0), (0, 40))
        p.add_arc((20, 40), 20, 0, 180, ccw=False)
        p.add_line((40, 40), (40, 0))
        p.add_line((40, 0), (0, 0))
    hatch_drawing("hatch-clockwise-arc.dxf", clockwise_arc_edges)

    def ellipse_edges(h):
        p = h.paths.add_edge_path()
        p.add_ellipse((0, 0), major_axis=(50, 20), ratio=0.4, start_angle=0, end_angle=180)
        p.add_line((-50, -20), (50, 20))
    hatch_drawing("hatch-ellipse-edges.dxf", ellipse_edges)

    def spline_edges(h):
        p = h.paths.add_edge_path()
        p.add_spline(control_points=[(0, 0), (20, 40), (60, -30), (80, 0)], degree=3,
                     knot_values=[0, 0, 0, 0, 1, 1, 1, 1])
        p.add_line((80, 0), (0, 0))
    hatch_drawing("hatch-spline-edges.dxf", spline_edges)

    def fit_spline_edges(h):
        p = h.paths.add_edge_path()
        p.add_spline(fit_points=[(0, 0), (30, 30), (60, -10), (90, 0)], degree=3,
                     start_tangent=(1, 1), end_tangent=(1, 0))
        p.add_line((90, 0), (0, 0))
    hatch_drawing("hatch-fit-spline-edges.dxf", fit_spline_edges)

    hatch_drawing("hatch-bulged-polyline.dxf", lambda h: h.paths.add_polyline_path(
        [(0, 0, 0), (60, 0, 0.5), (60, 40, 0), (0, 40, -0.3)], is_closed=True))

    def with_hole(h):
        h.paths.add_polyline_path([(0, 0), (100, 0), (100, 100), (0, 100)], is_closed=True, flags=1)
        h.paths.add_polyline_path([(30, 30), (70, 30), (70, 70), (30, 70)], is_closed=True, flags=16)
    hatch_drawing("hatch-with-hole.dxf", with_hole)

    # Associative: the boundary is drawn by entities of its own as well.
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    outline = msp.add_lwpolyline([(0, 0), (50, 0), (50, 30), (0, 30)], close=True)
    circle = msp.add_circle((100, 15), 15)
    hatch = msp.add_hatch()
    hatch.dxf.associative = 1
    path = hatch.paths.add_polyline_path([(0, 0), (50, 0), (50, 30), (0, 30)], is_closed=True)
    path.source_boundary_objects = [outline.dxf.handle]
    edges = hatch.paths.add_edge_path()
    edges.add_arc((100, 15), 15, 0, 360)
    edges.source_boundary_objects = [circle.dxf.handle]
    doc.saveas(os.path.join(folder, "hatch-associative.dxf"))
    # Associative, drawn by four lines that join into one outline.
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    corners = [(0, 0), (70, 0), (70, 20), (0, 20)]
    lines = [msp.add_line(corners[i], corners[(i + 1) % 4]) for i in range(4)]
    hatch = msp.add_hatch()
    hatch.dxf.associative = 1
    edges = hatch.paths.add_edge_path()
    for i in range(4):
        edges.add_line(corners[i], corners[(i + 1) % 4])
    edges.source_boundary_objects = [l.dxf.handle for l in lines]
    doc.saveas(os.path.join(folder, "hatch-associative-lines.dxf"))
    # Associative in name only: its boundary entities are gone.
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    hatch = msp.add_hatch()
    hatch.dxf.associative = 1
    path = hatch.paths.add_polyline_path([(0, 0), (40, 0), (20, 30)], is_closed=True)
    path.source_boundary_objects = ["FFFF"]
    msp.add_line((0, -10), (40, -10))
    doc.saveas(os.path.join(folder, "hatch-associative-orphan.dxf"))
    # A hatch in a block, inserted twice.
    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    block = doc.blocks.new("FILLED")
    block.add_hatch().paths.add_polyline_path([(0, 0), (10, 0), (5, 8)], is_closed=True)
    block.add_line((0, -2), (10, -2))
    msp.add_blockref("FILLED", (0, 0))
    msp.add_blockref("FILLED", (30, 0), dxfattribs={"rotation": 45, "xscale": 2, "yscale": 2})
    doc.saveas(os.path.join(folder, "hatch-in-block.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    msp.add_solid([(0, 0), (40, 0), (20, 30)])
    msp.add_solid([(50, 0), (90, 0), (50, 30), (90, 30)])  # DXF's corner order: a square
    msp.add_trace([(0, 40), (40, 40), (0, 45), (40, 45)])
    doc.saveas(os.path.join(folder, "solids-and-traces.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    block = doc.blocks.new("PART", base_point=(5, 5))
    block.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)
    block.add_circle((5, 5), 3)
    block.add_arc((10, 5), 5, -90, 90)
    msp.add_blockref("PART", (0, 0))
    msp.add_blockref("PART", (40, 0), dxfattribs={"xscale": 2, "yscale": 0.5})
    msp.add_blockref("PART", (0, 40), dxfattribs={"rotation": 30})
    msp.add_blockref("PART", (60, 40), dxfattribs={"rotation": 120, "xscale": 1.5, "yscale": 1.5})
    doc.saveas(os.path.join(folder, "blocks-scaled-rotated.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    block = doc.blocks.new("CELL")
    block.add_circle((0, 0), 2)
    block.add_line((-2, 0), (2, 0))
    grid = msp.add_blockref("CELL", (0, 0))
    grid.grid(size=(3, 4), spacing=(10, 8))
    inner = doc.blocks.new("PAIR")
    inner.add_blockref("CELL", (0, 0))
    inner.add_blockref("CELL", (5, 5), dxfattribs={"xscale": 0.5, "yscale": 0.5})
    msp.add_blockref("PAIR", (60, 0), dxfattribs={"rotation": 90})
    doc.saveas(os.path.join(folder, "blocks-arrays-nested.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    msp.add_open_spline([(0, 0), (10, 30), (30, -20), (50, 10), (60, 0)], degree=3)
    msp.add_open_spline([(0, 40), (20, 60), (40, 40)], degree=2)
    doc.saveas(os.path.join(folder, "splines-control-points.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    msp.add_spline([(0, 0), (10, 20), (30, -10), (50, 15), (70, 0)])
    s = msp.add_spline([(0, 40), (20, 60), (40, 35), (60, 50)])
    s.dxf.start_tangent = (1, 0, 0)
    s.dxf.end_tangent = (0, -1, 0)
    doc.saveas(os.path.join(folder, "splines-fit-points.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    msp.add_rational_spline([(0, 0), (10, 40), (40, -20), (60, 10)], [1, 4, 0.5, 1])
    msp.add_rational_spline([(0, 50), (30, 50), (30, 80), (0, 80), (0, 50)], [1, 0.5, 4, 0.5, 1])
    doc.saveas(os.path.join(folder, "splines-rational.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    msp.add_ellipse((0, 0), major_axis=(30, 0), ratio=0.5)
    msp.add_ellipse((80, 0), major_axis=(20, 20), ratio=0.3)
    msp.add_ellipse((0, 60), major_axis=(25, 5), ratio=0.6, start_param=0.3, end_param=4.0)
    msp.add_ellipse((80, 60), major_axis=(0, 20), ratio=0.5, start_param=5.0, end_param=1.0)
    doc.saveas(os.path.join(folder, "ellipses.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    msp.add_lwpolyline([(0, 0, 0.5), (40, 0, -1), (40, 30, 0), (0, 30, 2)], format="xyb",
                       close=True)
    msp.add_lwpolyline([(60, 0, 0.2), (90, 10, -0.4), (120, 0, 0)], format="xyb")
    msp.add_polyline2d([(0, 50, 0, 0, 0.7), (30, 50, 0, 0, 0), (30, 80, 0, 0, -0.5)],
                       format="xyseb", close=True)
    doc.saveas(os.path.join(folder, "bulged-polylines.dxf"))

    doc, msp = new()
    doc.header["$INSUNITS"] = 4
    block = doc.blocks.new("TAG")
    block.add_lwpolyline([(0, 0), (30, 0), (30, 10), (0, 10)], close=True)
    block.add_attdef("NAME", (2, 2), dxfattribs={"height": 5})
    ref = msp.add_blockref("TAG", (0, 0))
    ref.add_auto_attribs({"NAME": "front"})
    msp.add_text("words", dxfattribs={"height": 4}).set_placement((0, 20))
    msp.add_mtext("more\\Pwords").set_location((0, 40))
    msp.add_point((50, 50))
    dim = msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(30, 0))
    dim.render()
    msp.add_line((0, -20), (30, -20))
    doc.saveas(os.path.join(folder, "text-attributes-dimensions.dxf"))


def main():
    out = sys.argv[1]
    made = os.path.join(out, "generated")
    make_drawings(made)
    rows = []
    for name in sorted(os.listdir(made)):
        if name.endswith(".dxf"):
            rows.append(("generated/" + name, os.path.join(made, name)))
    for library in sys.argv[2:]:
        for file_name in sorted(glob.glob(os.path.join(library, "**", "*.dxf"), recursive=True)):
            rows.append(("library/" + os.path.relpath(file_name, library), file_name))
    with open(os.path.join(out, "reference.tsv.part"), "w") as f:
        for name, file_name in rows:
            state, corners, length = reference(file_name)
            fields = [name, file_name, state]
            if corners is not None:
                fields += ["%.17g" % v for v in corners]
            f.write("\t".join(fields) + "\n")
    os.replace(os.path.join(out, "reference.tsv.part"), os.path.join(out, "reference.tsv"))


main()
