// PDF_PAGE_WRITER over PoDoFo: the document is streamed into memory and
// handed over once complete.
#include "importexport/pdf/pdf_page_writer.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Turns painting operations into PoDoFo calls on one streamed document whose bytes collect in the
// buffer at the top of this state. StartPdfWriter builds buffer, device and document,
// EmbedPdfPicture adds images that later draws name by index, PaintPdfPage dispatches each
// operation, and FinishPdfWriter closes the document and lends out its bytes. The PoDoFo work of
// these entries runs through Guarded, which catches errors and latches the failed flag. A page
// must be started before anything is painted, because painter is null until then. Members are
// destroyed in reverse order, so the document goes before the device and the device before the
// buffer.
struct PDF_PAGE_WRITER_STATE {
    PoDoFo::PdfRefCountedBuffer buffer;
    std::unique_ptr<PoDoFo::PdfOutputDevice> device;
    std::unique_ptr<PoDoFo::PdfStreamedDocument> document;
    std::unique_ptr<PoDoFo::PdfPainter> painter;
    std::vector<std::unique_ptr<PoDoFo::PdfImage>> images;
    std::vector<std::unique_ptr<PoDoFo::PdfShadingPattern>> shadings;
    std::vector<std::unique_ptr<PoDoFo::PdfExtGState>> opacities;
    std::vector<std::unique_ptr<PoDoFo::PdfXObject>> masks;
    // While a soft mask's group is painted: the painters it interrupted and
    // the groups being painted, innermost last.
    std::vector<std::unique_ptr<PoDoFo::PdfPainter>> outerPainters;
    std::vector<PoDoFo::PdfXObject*> maskGroups;
    bool failed = false;
};

namespace {

// Runs a PoDoFo step; the first error marks the writer failed and every
// later step is skipped.
template <typename Step>
bool Guarded(PDF_PAGE_WRITER* writer, Step step) {
    // A null writer or one not yet started gives false without recording an error; a failed writer
    // gives false and keeps the message of its first failure.
    if (writer == nullptr || writer->state == nullptr || writer->state->failed) return false;
    try {
        step(*writer->state);
        return true;
    } catch (const PoDoFo::PdfError& error) {
        writer->state->failed = true;
        const char* name = PoDoFo::PdfError::ErrorName(error.GetError());
        // ErrorName may have no text for a code, and assigning a null pointer to a std::string is
        // undefined, hence the fallback.
        writer->error = name != nullptr ? name : "PDF error";
    } catch (const std::exception& error) {
        writer->state->failed = true;
        writer->error = error.what();
    }
    return false;
}

// Guarded for steps that need an open painter. Painting before the first page, or after the
// document was finished, raises InvalidHandle inside the guard, so it marks the writer failed for
// good instead of being ignored.
template <typename Step>
bool Paint(PDF_PAGE_WRITER* writer, Step step) {
    return Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        if (s.painter == nullptr) PODOFO_RAISE_ERROR(PoDoFo::ePdfError_InvalidHandle);
        step(*s.painter);
    });
}

// An axial or radial shading pattern through any number of stops: a
// stitching function of one linear piece between each two stops, padded
// beyond the ends (Extend) as the raster export pads its gradients.
class StopsShadingPattern : public PoDoFo::PdfShadingPattern {
public:
    // Only shading types 2 and 3 reach this constructor, as FillShading and SoftMaskShading turn
    // the others away. The base class creates the pattern object with its Shading dictionary, and
    // the body then adds or replaces the entries that describe the geometry and the colours.
    StopsShadingPattern(PoDoFo::PdfDocument* document, const ZV_PDF_SHADING& shading)
        : PoDoFo::PdfShadingPattern(shading.shadingType == 3 ? PoDoFo::ePdfShadingPatternType_Radial
                                                             : PoDoFo::ePdfShadingPatternType_Axial,
                                    document) {
        PoDoFo::PdfArray coords;
        const double* c = shading.shadingType == 3 ? shading.radial : shading.axial;
        // An axial shading takes four numbers, the start and end points; a radial one takes six, a
        // centre and radius for each of its two circles.
        for (int i = 0; i < (shading.shadingType == 3 ? 6 : 4); ++i) coords.push_back(c[i]);
        PoDoFo::PdfArray extend;
        extend.push_back(PoDoFo::PdfVariant(true));
        extend.push_back(PoDoFo::PdfVariant(true));
        PoDoFo::PdfDictionary& dictionary =
            GetObject()->GetDictionary().GetKey(PoDoFo::PdfName("Shading"))->GetDictionary();
        dictionary.AddKey(PoDoFo::PdfName("ColorSpace"), PoDoFo::PdfName("DeviceRGB"));
        dictionary.AddKey(PoDoFo::PdfName("Coords"), coords);
        dictionary.AddKey(PoDoFo::PdfName("Extend"), extend);
        dictionary.AddKey(PoDoFo::PdfName("Function"), StopsFunction(shading));
        // Matrix belongs to the pattern dictionary, one level above Shading. Without it the
        // coordinates are read with the identity matrix.
        if (shading.hasMatrix != 0) {
            PoDoFo::PdfArray matrix;
            for (double value : shading.matrix) matrix.push_back(value);
            GetObject()->GetDictionary().AddKey(PoDoFo::PdfName("Matrix"), matrix);
        }
    }

private:
    // Red sits in the lowest byte, so the shifts 0, 8 and 16 give red, green and blue in the order
    // DeviceRGB expects. For example 0xFF8000 gives 0, 128/255 (about 0.502) and 1.
    static PoDoFo::PdfArray Colour(std::uint32_t colorref) {
        PoDoFo::PdfArray colour;
        for (int shift = 0; shift <= 16; shift += 8)
            colour.push_back(static_cast<double>((colorref >> shift) & 0xff) / 255.0);
        return colour;
    }

    static PoDoFo::PdfArray UnitDomain() {
        PoDoFo::PdfArray domain;
        domain.push_back(0.0);
        domain.push_back(1.0);
        return domain;
    }

    // An exponential function (type 2) with exponent N = 1 is a straight blend: at x the colour is
    // C0 + x * (C1 - C0). The type must be written as an integer, hence the cast; a double would
    // be stored as a real number.
    static PoDoFo::PdfDictionary Piece(std::uint32_t from, std::uint32_t to) {
        PoDoFo::PdfDictionary piece;
        piece.AddKey(PoDoFo::PdfName("FunctionType"), static_cast<PoDoFo::pdf_int64>(2));
        piece.AddKey(PoDoFo::PdfName("Domain"), UnitDomain());
        piece.AddKey(PoDoFo::PdfName("C0"), Colour(from));
        piece.AddKey(PoDoFo::PdfName("C1"), Colour(to));
        piece.AddKey(PoDoFo::PdfName("N"), 1.0);
        return piece;
    }

    // Stops outside 0..1 are clamped; the ends are held by stops at 0 and 1.
    static PoDoFo::PdfDictionary StopsFunction(const ZV_PDF_SHADING& shading) {
        std::vector<ZV_PDF_STOP> stops;
        for (std::size_t i = 0; i < shading.stopCount; ++i) {
            ZV_PDF_STOP stop = shading.stops[i];
            // The finite test comes first because a NaN compares false with both limits and would
            // pass through the clamp.
            stop.offset = std::clamp(std::isfinite(stop.offset) ? stop.offset : 0.0, 0.0, 1.0);
            // Offsets may not run backwards, since they become the Bounds of the stitching
            // function. Offsets 0.2, 0.6, 0.4 turn into 0.2, 0.6, 0.6.
            if (!stops.empty()) stop.offset = std::max(stop.offset, stops.back().offset);
            stops.push_back(stop);
        }
        // With no stops at all, one black stop at 0 stands in. The lines below add its twin at 1,
        // and the result is a plain black piece.
        if (stops.empty()) stops.push_back(ZV_PDF_STOP{0.0, 0});
        // The outer colours are repeated at the ends. One red stop at 0.5 becomes three red stops
        // at 0, 0.5 and 1, so the whole domain is covered.
        if (stops.front().offset > 0) stops.insert(stops.begin(), ZV_PDF_STOP{0.0, stops.front().color});
        if (stops.back().offset < 1) stops.push_back(ZV_PDF_STOP{1.0, stops.back().color});
        // The first stop is now at 0 and the last at 1, so two stops span the whole domain and
        // need no stitching.
        if (stops.size() == 2) return Piece(stops[0].color, stops[1].color);
        PoDoFo::PdfArray functions, bounds, encode;
        // For n stops this gives n - 1 functions, n - 2 bounds and 2(n - 1) encode numbers; the
        // counts must agree or the function is invalid. Stops at 0, 0.3 and 1 give two pieces,
        // Bounds [0.3] and Encode [0 1 0 1].
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            functions.push_back(Piece(stops[i].color, stops[i + 1].color));
            // Only the inner offsets are bounds; the outer limits 0 and 1 come from Domain.
            if (i > 0) bounds.push_back(stops[i].offset);
            // Each stretch between two bounds is mapped back to 0..1, the domain each piece is
            // written for. Between 0.3 and 1, the input 0.65 reaches its piece as 0.5.
            encode.push_back(0.0);
            encode.push_back(1.0);
        }
        PoDoFo::PdfDictionary stitched;
        stitched.AddKey(PoDoFo::PdfName("FunctionType"), static_cast<PoDoFo::pdf_int64>(3));
        stitched.AddKey(PoDoFo::PdfName("Domain"), UnitDomain());
        stitched.AddKey(PoDoFo::PdfName("Functions"), functions);
        stitched.AddKey(PoDoFo::PdfName("Bounds"), bounds);
        stitched.AddKey(PoDoFo::PdfName("Encode"), encode);
        return stitched;
    }
};

// Chooses a gradient as the fill colour for the fills that follow. A missing shading or another
// type changes nothing and counts as success as long as the writer is healthy.
bool FillShading(PDF_PAGE_WRITER* writer, const ZV_PDF_SHADING* shading) {
    if (shading == nullptr || (shading->shadingType != 2 && shading->shadingType != 3))
        return writer != nullptr && writer->state != nullptr && !writer->state->failed;
    return Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        if (s.painter == nullptr) PODOFO_RAISE_ERROR(PoDoFo::ePdfError_InvalidHandle);
        auto pattern = std::make_unique<StopsShadingPattern>(s.document.get(), *shading);
        s.painter->SetShadingPattern(*pattern);
        // Moving the unique_ptr leaves the pattern at the same address. It is kept until the
        // writer is destroyed or started again.
        s.shadings.push_back(std::move(pattern));
    });
}

// Opacity can only be set through a graphics state object, so each call makes a new one and
// selects it. Values outside 0..1 are clamped, and the setting holds until it is replaced or the
// enclosing restore.
bool SetOpacity(PDF_PAGE_WRITER* writer, double fill, double stroke) {
    return Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        if (s.painter == nullptr) PODOFO_RAISE_ERROR(PoDoFo::ePdfError_InvalidHandle);
        const auto unit = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
        auto state = std::make_unique<PoDoFo::PdfExtGState>(s.document.get());
        state->SetFillOpacity(unit(fill));
        state->SetStrokeOpacity(unit(stroke));
        s.painter->SetExtGState(state.get());
        s.opacities.push_back(std::move(state));
    });
}

// A form of the page's size that draws as a transparency group in RGB.
std::unique_ptr<PoDoFo::PdfXObject> NewTransparencyGroup(PDF_PAGE_WRITER_STATE& s,
                                                         const PoDoFo::PdfRect& box) {
    auto group = std::make_unique<PoDoFo::PdfXObject>(box, s.document.get());
    PoDoFo::PdfDictionary kind;
    kind.AddKey(PoDoFo::PdfName("S"), PoDoFo::PdfName("Transparency"));
    kind.AddKey(PoDoFo::PdfName("CS"), PoDoFo::PdfName("DeviceRGB"));
    // The Group entry is what makes an ordinary form a transparency group, and the G entry of a
    // soft mask has to name such a group.
    group->GetObject()->GetDictionary().AddKey(PoDoFo::PdfName("Group"), kind);
    return group;
}

// Paints what follows through the luminosity of the form `group` drew.
void ApplyLuminosityMask(PDF_PAGE_WRITER_STATE& s, PoDoFo::PdfXObject* group) {
    PoDoFo::PdfDictionary mask;
    mask.AddKey(PoDoFo::PdfName("Type"), PoDoFo::PdfName("Mask"));
    mask.AddKey(PoDoFo::PdfName("S"), PoDoFo::PdfName("Luminosity"));
    // The mask refers to the form by its object number, so the form's content is not copied here.
    mask.AddKey(PoDoFo::PdfName("G"), group->GetObject()->Reference());
    auto state = std::make_unique<PoDoFo::PdfExtGState>(s.document.get());
    state->GetObject()->GetDictionary().AddKey(PoDoFo::PdfName("SMask"), mask);
    // This writes to the current painter. A caller that painted the group through s.painter must
    // therefore put the outer painter back first, as EndMaskGroup does.
    s.painter->SetExtGState(state.get());
    s.opacities.push_back(std::move(state));
}

// Builds a complete mask in one step: a page-sized form is filled with the gradient and its
// luminosity masks what is painted next, white showing it fully and black hiding it. The current
// painter stays in place throughout, unlike with BeginSoftMask.
bool SoftMaskShading(PDF_PAGE_WRITER* writer, const ZV_PDF_SHADING* shading) {
    if (shading == nullptr || (shading->shadingType != 2 && shading->shadingType != 3))
        return writer != nullptr && writer->state != nullptr && !writer->state->failed;
    return Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        if (s.painter == nullptr || s.painter->GetPage() == nullptr)
            PODOFO_RAISE_ERROR(PoDoFo::ePdfError_InvalidHandle);
        // While a mask group is open, GetPage gives that group's form, which was made with the
        // same box, so the size carries over from the page through each nested level.
        const PoDoFo::PdfRect box = s.painter->GetPage()->GetPageSize();
        // A transparency group painted with the grey ramp of the opacities.
        auto group = NewTransparencyGroup(s, box);
        auto pattern = std::make_unique<StopsShadingPattern>(s.document.get(), *shading);
        // A separate painter writes the form's content, so the page's own content stream and
        // graphics state are untouched until the mask is applied.
        PoDoFo::PdfPainter painter;
        painter.SetPage(group.get());
        painter.SetShadingPattern(*pattern);
        painter.Rectangle(box.GetLeft(), box.GetBottom(), box.GetWidth(), box.GetHeight());
        painter.Fill();
        // The form's content has to be finished before the page refers to it, and before this
        // local painter goes out of scope.
        painter.FinishPage();
        ApplyLuminosityMask(s, group.get());
        s.shadings.push_back(std::move(pattern));
        s.masks.push_back(std::move(group));
    });
}

// Index -1 is the mark for no image; DrawImage skips it without failing, so a caller may pass the
// reference on unchecked.
ZV_PDF_IMAGE_REF NoImage() {
    return ZV_PDF_IMAGE_REF{-1, 0, 0};
}

ZV_PDF_IMAGE_REF EmbedJpeg(PDF_PAGE_WRITER* writer, const std::uint8_t* bytes, std::size_t size) {
    ZV_PDF_IMAGE_REF ref = NoImage();
    // Tests only the length and the start-of-image marker FF D8. Bytes that fail here leave the
    // writer usable, while a JPEG that PoDoFo itself rejects marks the writer failed.
    if (bytes == nullptr || size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return ref;
    Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        auto image = std::make_unique<PoDoFo::PdfImage>(s.document.get());
        // Loading comes before ref is filled, so an error thrown by it leaves the reference at -1.
        image->LoadFromJpegData(bytes, static_cast<PoDoFo::pdf_long>(size));
        ref.width = static_cast<std::uint32_t>(image->GetWidth());
        ref.height = static_cast<std::uint32_t>(image->GetHeight());
        ref.index = static_cast<std::int32_t>(s.images.size());
        s.images.push_back(std::move(image));
    });
    return ref;
}

ZV_PDF_IMAGE_REF EmbedPixels(PDF_PAGE_WRITER* writer, const ZV_PDF_PICTURE& picture) {
    ZV_PDF_IMAGE_REF ref = NoImage();
    const int bits = picture.bitsPerPixel;
    // Bytes per pixel: 8 bits give 1 (grey), 24 give 3 (colour) and 32 give 4 (colour and alpha).
    const unsigned step = static_cast<unsigned>(bits) / 8u;
    // Converting the width first makes the multiplication run in size_t.
    const std::size_t count = std::size_t(picture.width) * picture.height;
    // This check keeps the copying loop inside the caller's bytes. Rows lie back to back without
    // padding: a 3 by 2 picture of 24 bits needs 6 * 3 = 18 bytes, and 17 are refused. Surplus
    // bytes are ignored, and a refusal does not fail the writer.
    if (picture.bytes == nullptr || count == 0 || (bits != 8 && bits != 24 && bits != 32) ||
        picture.byteCount < count * step) {
        return ref;
    }
    Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        const bool grey = step == 1;
        std::vector<char> colour(count * (grey ? 1 : 3));
        std::vector<char> alpha;
        // alpha stays empty for the other depths, and that is how the code below knows that no
        // mask is needed.
        if (step == 4) alpha.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = picture.bytes + i * step;
            if (grey) {
                colour[i] = static_cast<char>(p[0]);
            } else {
                // The three colour bytes are copied in the order they come and declared as
                // DeviceRGB, so the picture has to hold red first.
                std::memcpy(&colour[i * 3], p, 3);
                if (step == 4) alpha[i] = static_cast<char>(p[3]);
            }
        }
        // A streamed document writes an object as soon as its stream is
        // complete: the mask first, the picture's dictionary before its data.
        std::unique_ptr<PoDoFo::PdfImage> mask;
        if (!alpha.empty()) {
            mask = std::make_unique<PoDoFo::PdfImage>(s.document.get());
            mask->SetImageColorSpace(PoDoFo::ePdfColorSpace_DeviceGray);
            PoDoFo::PdfMemoryInputStream alphaStream(alpha.data(),
                                                     static_cast<PoDoFo::pdf_long>(alpha.size()));
            mask->SetImageData(picture.width, picture.height, 8, &alphaStream);
        }
        auto image = std::make_unique<PoDoFo::PdfImage>(s.document.get());
        image->SetImageColorSpace(grey ? PoDoFo::ePdfColorSpace_DeviceGray
                                       : PoDoFo::ePdfColorSpace_DeviceRGB);
        // The reference to the mask goes into the picture's dictionary, so it must be there before
        // SetImageData completes the stream.
        if (mask != nullptr) image->SetImageSoftmask(mask.get());
        PoDoFo::PdfMemoryInputStream colourStream(colour.data(),
                                                  static_cast<PoDoFo::pdf_long>(colour.size()));
        image->SetImageData(picture.width, picture.height, 8, &colourStream);
        ref.width = picture.width;
        ref.height = picture.height;
        ref.index = static_cast<std::int32_t>(s.images.size());
        s.images.push_back(std::move(image));
    });
    return ref;
}

// Soft masks are nested no deeper: each holds the painting of the next.
constexpr std::size_t kMaxSoftMaskDepth = 32;

// Ends the soft mask group being painted: painting goes back where it was,
// masked by the group's luminosity until the enclosing restore.
void EndMaskGroup(PDF_PAGE_WRITER_STATE& s, bool apply) {
    // The group's painter is finished while it still exists; the next assignment destroys it. Both
    // stacks must hold an entry, which callers check through maskGroups, as BeginSoftMask pushes
    // to the two together.
    s.painter->FinishPage();
    s.painter = std::move(s.outerPainters.back());
    s.outerPainters.pop_back();
    // The raw pointer stays good after the pop because masks owns the form.
    PoDoFo::PdfXObject* group = s.maskGroups.back();
    s.maskGroups.pop_back();
    // Without apply the form stays in the document but no graphics state refers to it, so its
    // painting does not show.
    if (!apply) return;
    ApplyLuminosityMask(s, group);
}

// Sends the painting that follows into a new group until EndSoftMask. With no page, or with 32
// masks already open, it raises an error, and that ends the whole document rather than skipping
// one mask.
bool BeginSoftMask(PDF_PAGE_WRITER* writer) {
    return Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        if (s.painter == nullptr || s.painter->GetPage() == nullptr ||
            s.maskGroups.size() >= kMaxSoftMaskDepth)
            PODOFO_RAISE_ERROR(PoDoFo::ePdfError_InvalidHandle);
        const PoDoFo::PdfRect box = s.painter->GetPage()->GetPageSize();
        auto group = NewTransparencyGroup(s, box);
        auto painter = std::make_unique<PoDoFo::PdfPainter>();
        painter->SetPrecision(4);
        painter->SetPage(group.get());
        // The outer painter is parked unfinished, because its content goes on after the mask ends.
        // It must be moved away before s.painter is overwritten.
        s.outerPainters.push_back(std::move(s.painter));
        s.painter = std::move(painter);
        // The plain pointer is taken before the next line moves ownership of the form to masks.
        s.maskGroups.push_back(group.get());
        s.masks.push_back(std::move(group));
    });
}

bool EndSoftMask(PDF_PAGE_WRITER* writer) {
    return Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        // An end without a begin is an error and fails the writer; otherwise EndMaskGroup would
        // read from empty stacks.
        if (s.maskGroups.empty()) PODOFO_RAISE_ERROR(PoDoFo::ePdfError_InvalidHandle);
        EndMaskGroup(s, true);
    });
}

bool StartPage(PDF_PAGE_WRITER* writer, double width, double height) {
    return Guarded(writer, [&](PDF_PAGE_WRITER_STATE& s) {
        // A mask left open on the last page is dropped with its painting.
        while (!s.maskGroups.empty()) EndMaskGroup(s, false);
        // Ending the open masks has put the page's own painter back into s.painter, so this
        // finishes the previous page. It must happen before the old painter is replaced below.
        if (s.painter != nullptr) s.painter->FinishPage();
        PoDoFo::PdfPage* page = s.document->CreatePage(PoDoFo::PdfRect(0.0, 0.0, width, height));
        s.painter = std::make_unique<PoDoFo::PdfPainter>();
        // Coordinates are written with four decimals, the same as in the painter of a mask group.
        s.painter->SetPrecision(4);
        s.painter->SetPage(page);
    });
}

// Draws an embedded image through the six numbers of its matrix. The state is tested here as well
// as in Guarded because the image list is read before the guard is entered.
bool DrawImage(PDF_PAGE_WRITER* writer, std::int32_t index, const double* m) {
    if (writer == nullptr || writer->state == nullptr) return false;
    // No such image: nothing to draw, and nothing failed.
    if (index < 0 || index >= static_cast<std::int32_t>(writer->state->images.size()))
        return !writer->state->failed;
    PoDoFo::PdfImage* xobject = writer->state->images[static_cast<std::size_t>(index)].get();
    return Paint(writer, [&](PoDoFo::PdfPainter& p) {
        p.Save();
        // An image fills the unit square, so the matrix alone sets its size and place: 200 0 0 100
        // 50 60 draws it 200 wide and 100 high with its lower left corner at 50, 60. Save and
        // Restore keep the matrix from affecting later painting.
        p.SetTransformationMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
        p.DrawXObject(0.0, 0.0, xobject, 1.0, 1.0);
        p.Restore();
    });
}

}  // namespace

// Defined here and not in the header, because unique_ptr needs the complete PDF_PAGE_WRITER_STATE
// to destroy it, and the header only declares that type.
PDF_PAGE_WRITER::PDF_PAGE_WRITER() = default;

PDF_PAGE_WRITER::~PDF_PAGE_WRITER() {
    if (state == nullptr) return;
    // An abandoned document: PoDoFo may still complain while it unwinds.
    try {
        // After a successful FinishPdfWriter there is no painter left and this does nothing.
        // Otherwise the painters are finished before they are destroyed, and an error here must
        // not leave the destructor, as that would end the program.
        if (state->painter != nullptr) state->painter->FinishPage();
        for (auto& painter : state->outerPainters) painter->FinishPage();
    } catch (...) {
    }
    // The painters and the objects made for the document are released before the document itself.
    state->painter.reset();
    state->outerPainters.clear();
    state->images.clear();
    state->shadings.clear();
    try {
        state->document.reset();
    } catch (...) {
    }
}

bool StartPdfWriter(PDF_PAGE_WRITER* writer) {
    if (writer == nullptr) return false;
    // Created outside the guard, since Guarded refuses a writer without a state. Starting again
    // replaces the old state, so bytes handed out earlier are no longer valid.
    writer->state = std::make_unique<PDF_PAGE_WRITER_STATE>();
    writer->error.clear();
    return Guarded(writer, [](PDF_PAGE_WRITER_STATE& s) {
        // The device keeps the address of the buffer and the document that of the device. The
        // state lives on the heap, so those addresses do not change.
        s.device = std::make_unique<PoDoFo::PdfOutputDevice>(&s.buffer);
        s.document = std::make_unique<PoDoFo::PdfStreamedDocument>(s.device.get());
    });
}

ZV_PDF_IMAGE_REF EmbedPdfPicture(PDF_PAGE_WRITER* writer, const ZV_PDF_PICTURE& picture) {
    // A depth of 0 marks the bytes as a JPEG file; other depths are taken as raw pixels.
    if (picture.bitsPerPixel == 0) return EmbedJpeg(writer, picture.bytes, picture.byteCount);
    return EmbedPixels(writer, picture);
}

bool SetLineShape(PDF_PAGE_WRITER* writer, const double* n) {
    return Paint(writer, [&](PoDoFo::PdfPainter& p) {
        // Cap 0 is butt, 1 round and 2 square; join 0 is mitre, 1 round and 2 bevel. Any other
        // number, NaN included, falls back to 0, so the casts below receive only valid values.
        const int cap = n[0] == 1 ? 1 : n[0] == 2 ? 2 : 0;
        const int join = n[1] == 1 ? 1 : n[1] == 2 ? 2 : 0;
        p.SetLineCapStyle(static_cast<PoDoFo::EPdfLineCapStyle>(cap));
        p.SetLineJoinStyle(static_cast<PoDoFo::EPdfLineJoinStyle>(join));
        // Below 1 a limit means nothing; readers refuse it.
        if (std::isfinite(n[2]) && n[2] >= 1.0) p.SetMiterLimit(n[2]);
    });
}

// A dash of lengths that are not all finite, not below 0 and not all 0 is
// drawn solid, as the raster export draws it.
bool SetDash(PDF_PAGE_WRITER* writer, const double* dashes, std::int32_t count) {
    constexpr std::int32_t kMaxDashes = 16;
    double total = 0;
    bool usable = dashes != nullptr && count > 0 && count <= kMaxDashes;
    // The loop ends at the first bad length because usable is part of its condition. A null array
    // or a count outside 1 to 16 keeps it from running at all.
    for (std::int32_t i = 0; usable && i < count; ++i) {
        usable = std::isfinite(dashes[i]) && dashes[i] >= 0 && dashes[i] < 1e9;
        total += usable ? dashes[i] : 0;
    }
    usable = usable && total > 0;
    std::string text = "[";
    for (std::int32_t i = 0; usable && i < count; ++i) {
        char number[32];
        const auto end =
            std::to_chars(number, number + sizeof number, dashes[i], std::chars_format::fixed, 4);
        if (i > 0) text += ' ';
        text.append(number, end.ptr);
    }
    // The lengths 3 and 1.5 give "[3.0000 1.5000] 0", a pattern starting at phase 0. Lengths that
    // are not usable leave "[] 0", which is a solid line.
    text += "] 0";
    return Paint(writer, [&](PoDoFo::PdfPainter& p) {
        p.SetStrokeStyle(PoDoFo::ePdfStrokeStyle_Custom, text.c_str());
    });
}

// The meaning of numbers depends on the operation: a page reads width and height, a curve three
// points, an image its matrix. Fills and clips use the even-odd rule.
bool PaintPdfPage(PDF_PAGE_WRITER* writer, const ZV_PDF_PAINT& paint) {
    const double* n = paint.numbers;
    switch (paint.op) {
    case ZV_PDF_PAINT_PAGE: return StartPage(writer, n[0], n[1]);
    case ZV_PDF_PAINT_SAVE: return Paint(writer, [](PoDoFo::PdfPainter& p) { p.Save(); });
    case ZV_PDF_PAINT_RESTORE: return Paint(writer, [](PoDoFo::PdfPainter& p) { p.Restore(); });
    case ZV_PDF_PAINT_STROKE_COLOR:
        return Paint(writer, [&](PoDoFo::PdfPainter& p) { p.SetStrokingColor(n[0], n[1], n[2]); });
    case ZV_PDF_PAINT_FILL_COLOR:
        return Paint(writer, [&](PoDoFo::PdfPainter& p) { p.SetColor(n[0], n[1], n[2]); });
    case ZV_PDF_PAINT_LINE_WIDTH:
        return Paint(writer, [&](PoDoFo::PdfPainter& p) { p.SetStrokeWidth(n[0]); });
    case ZV_PDF_PAINT_MOVE_TO:
        return Paint(writer, [&](PoDoFo::PdfPainter& p) { p.MoveTo(n[0], n[1]); });
    case ZV_PDF_PAINT_LINE_TO:
        return Paint(writer, [&](PoDoFo::PdfPainter& p) { p.LineTo(n[0], n[1]); });
    case ZV_PDF_PAINT_CURVE_TO:
        return Paint(writer, [&](PoDoFo::PdfPainter& p) {
            p.CubicBezierTo(n[0], n[1], n[2], n[3], n[4], n[5]);
        });
    case ZV_PDF_PAINT_CLOSE_PATH:
        return Paint(writer, [](PoDoFo::PdfPainter& p) { p.ClosePath(); });
    case ZV_PDF_PAINT_STROKE: return Paint(writer, [](PoDoFo::PdfPainter& p) { p.Stroke(); });
    case ZV_PDF_PAINT_FILL_EVEN_ODD:
        return Paint(writer, [](PoDoFo::PdfPainter& p) { p.Fill(true); });
    case ZV_PDF_PAINT_FILL_STROKE_EVEN_ODD:
        return Paint(writer, [](PoDoFo::PdfPainter& p) { p.FillAndStroke(true); });
    case ZV_PDF_PAINT_END_PATH: return Paint(writer, [](PoDoFo::PdfPainter& p) { p.EndPath(); });
    case ZV_PDF_PAINT_IMAGE: return DrawImage(writer, paint.image, n);
    case ZV_PDF_PAINT_CLIP:
        return Paint(writer, [](PoDoFo::PdfPainter& p) {
            // Clip only marks the current path; the path must then be ended by a painting
            // operator, and EndPath does so without drawing anything.
            p.Clip(true);
            p.EndPath();
        });
    case ZV_PDF_PAINT_FILL_SHADING: return FillShading(writer, paint.shading);
    case ZV_PDF_PAINT_OPACITY: return SetOpacity(writer, n[0], n[1]);
    case ZV_PDF_PAINT_SOFT_MASK_SHADING: return SoftMaskShading(writer, paint.shading);
    case ZV_PDF_PAINT_LINE_SHAPE: return SetLineShape(writer, n);
    case ZV_PDF_PAINT_DASH: return SetDash(writer, paint.dashes, paint.dashCount);
    case ZV_PDF_PAINT_BEGIN_SOFT_MASK: return BeginSoftMask(writer);
    case ZV_PDF_PAINT_END_SOFT_MASK: return EndSoftMask(writer);
    // An unknown operation is skipped and reports only whether the writer is still healthy.
    default: return writer != nullptr && writer->state != nullptr && !writer->state->failed;
    }
}

bool FinishPdfWriter(PDF_PAGE_WRITER* writer, const std::uint8_t** bytes, std::size_t* size) {
    const bool closed = Guarded(writer, [](PDF_PAGE_WRITER_STATE& s) {
        while (!s.maskGroups.empty()) EndMaskGroup(s, false);
        if (s.painter != nullptr) s.painter->FinishPage();
        // The painter is dropped before the document closes. A painting call after this point
        // finds none and fails the writer.
        s.painter.reset();
        s.document->Close();
    });
    if (!closed) return false;
    PDF_PAGE_WRITER_STATE& s = *writer->state;
    if (s.buffer.GetBuffer() == nullptr) return false;
    *bytes = reinterpret_cast<const std::uint8_t*>(s.buffer.GetBuffer());
    *size = s.device->GetLength();
    // The bytes belong to the state's buffer and are lent, not copied. The two results are set
    // only once the document closed and the buffer holds data.
    return *size > 0;
}
