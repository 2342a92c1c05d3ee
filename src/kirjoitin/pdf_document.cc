#include "kirjoitin/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/system_reason.h"
#include "text/cp437.h"

namespace vorkel::kirjoitin {
namespace {

// Places across are in 1/120 inch; computed as a quotient, whole points stay whole.
double PointsAcross(int units) {
  return units * 72.0 / 120.0;
}
constexpr double kTypeHeight = 11.0;     // points, in every pitch, as the printer's pins
constexpr double kBaseline = 9.0;        // below the top of the line
constexpr double kMonoAdvance = 0.6021;  // DejaVu Sans Mono, of the type size
constexpr double kScriptScale = 0.6;
constexpr double kSubscriptDrop = 2.0;
constexpr double kSuperscriptRise = 3.5;
constexpr double kSecondStrike = 0.35;  // points down, as the paper moves a dot's part

struct Output {
  std::FILE* file = nullptr;
  int error = 0;
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<Output*>(closure);
  if (output->error != 0) return CAIRO_STATUS_WRITE_ERROR;
  if (std::fwrite(data, 1, length, output->file) != length) {
    output->error = errno != 0 ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// The finer face has letters, digits and punctuation; box drawing and other signs stay in the
// monospaced face, which has them all.
bool InSerifFace(unsigned char byte) {
  return (byte >= 0x21 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xA5);
}

void SelectFace(cairo_t* cairo, const Style& style, bool serif) {
  cairo_select_font_face(cairo, serif ? "DejaVu Serif" : "DejaVu Sans Mono",
                         style.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  const double scale = style.script == Script::kNone ? 1.0 : kScriptScale;
  const double cell = PointsAcross(WidthOf(style.pitch));
  cairo_matrix_t matrix;
  // Smaller type keeps its columns: only its height shrinks.
  cairo_matrix_init_scale(&matrix, cell / kMonoAdvance, kTypeHeight * scale);
  cairo_set_font_matrix(cairo, &matrix);
}

double BaselineOf(const Glyph& glyph) {
  const double baseline = glyph.y + kBaseline;
  if (glyph.style.script == Script::kSub) return baseline + kSubscriptDrop;
  if (glyph.style.script == Script::kSuper) return baseline - kSuperscriptRise;
  return baseline;
}

void AppendUtf8(unsigned char byte, std::string& text) {
  char utf8[4];
  text.append(utf8, platform::EncodeUtf8(platform::GlyphOf(byte), utf8));
}

// Draws text from x on the glyph's line in its type, struck twice in double-strike.
void DrawText(cairo_t* cairo, const Glyph& first, double x, const std::string& text) {
  const double y = BaselineOf(first);
  cairo_move_to(cairo, x, y);
  cairo_show_text(cairo, text.c_str());
  if (first.style.double_strike) {
    cairo_move_to(cairo, x, y + kSecondStrike);
    cairo_show_text(cairo, text.c_str());
  }
}

// A glyph of the finer face, centred in its cell.
void DrawSerifGlyph(cairo_t* cairo, const Glyph& glyph) {
  SelectFace(cairo, glyph.style, true);
  std::string text;
  AppendUtf8(glyph.byte, text);
  cairo_text_extents_t extents;
  cairo_text_extents(cairo, text.c_str(), &extents);
  const double cell = PointsAcross(WidthOf(glyph.style.pitch));
  DrawText(cairo, glyph, PointsAcross(glyph.x) + (cell - extents.x_advance) / 2, text);
}

// A word's glyphs side by side in one monospaced type go out as one text, whose advance is the
// cell; blanks draw nothing, so a reader of the file measures the gaps from the places.
bool Continues(const Glyph& run_end, const Glyph& next) {
  return next.y == run_end.y && next.style == run_end.style &&
         next.x == run_end.x + WidthOf(run_end.style.pitch);
}

bool IsBlank(unsigned char byte) {
  return byte == ' ' || byte == 0xFF;
}

}  // namespace

PdfDocument::~PdfDocument() {
  Close();
}

std::string PdfDocument::Create(int fd, Paper paper) {
  Close();
  auto* output = new Output;
  output->file = fdopen(fd, "wb");
  if (output->file == nullptr) {
    const int error = errno;
    close(fd);
    delete output;
    return platform::CreateReason(error);
  }
  surface_ = cairo_pdf_surface_create_for_stream(WriteToFile, output, paper.width_points,
                                                 paper.height_points);
  output_ = output;
  cairo_ = cairo_create(surface_);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "vorkel-kirjoitin");
  return "";
}

void PdfDocument::AddPage(const Page& page) {
  if (cairo_ == nullptr) return;
  cairo_set_source_rgb(cairo_, 0, 0, 0);
  const std::vector<Glyph>& glyphs = page.glyphs;
  std::string text;
  for (std::size_t start = 0; start < glyphs.size();) {
    const Glyph& first = glyphs[start];
    if (IsBlank(first.byte)) {
      ++start;
    } else if (first.style.near_letter && InSerifFace(first.byte)) {
      DrawSerifGlyph(cairo_, first);
      ++start;
    } else {
      std::size_t end = start + 1;
      while (end < glyphs.size() && Continues(glyphs[end - 1], glyphs[end]) &&
             !IsBlank(glyphs[end].byte) &&
             !(first.style.near_letter && InSerifFace(glyphs[end].byte))) {
        ++end;
      }
      text.clear();
      for (std::size_t index = start; index < end; ++index) AppendUtf8(glyphs[index].byte, text);
      SelectFace(cairo_, first.style, false);
      DrawText(cairo_, first, PointsAcross(first.x), text);
      start = end;
    }
  }
  cairo_show_page(cairo_);
}

std::string PdfDocument::Close() {
  if (surface_ == nullptr) return "";
  cairo_destroy(cairo_);
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  cairo_ = nullptr;
  auto* output = static_cast<Output*>(output_);
  output_ = nullptr;
  int error = output->error;
  if (std::fclose(output->file) != 0 && error == 0) error = errno;
  delete output;
  if (error != 0) return platform::CreateReason(error);
  if (status != CAIRO_STATUS_SUCCESS) {
    return std::string("PDF-tiedostoa ei voitu kirjoittaa (") + cairo_status_to_string(status) +
           ")";
  }
  return "";
}

void ReleaseFonts() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace vorkel::kirjoitin
