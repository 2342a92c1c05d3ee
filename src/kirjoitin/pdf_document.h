#pragma once
// A job's pages as a PDF file, drawn with cairo and fonts found by fontconfig: DejaVu Sans Mono
// for draft (its bold and oblique faces for emphasized and italic), DejaVu Serif for near-letter
// quality. Each glyph stands at its own place, so the page keeps the printer's columns.
#include <string>

#include "kirjoitin/page.h"

// cairo's own names, declared here so that only pdf_document.cc includes cairo.
typedef struct _cairo_surface cairo_surface_t;  // NOLINT(bugprone-reserved-identifier)
typedef struct _cairo cairo_t;                  // NOLINT(bugprone-reserved-identifier)

namespace vorkel::kirjoitin {

class PdfDocument {
 public:
  PdfDocument() = default;
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
  ~PdfDocument();

  // Writes the document into fd, a file opened for writing that the document then owns, with
  // pages of the given paper. Returns "" or why it could not, in Finnish, without the path.
  std::string Create(int fd, Paper paper);
  // Draws the page and writes it out; its memory is freed then.
  void AddPage(const Page& page);
  // Completes the file. Returns "" or why writing failed, as Create does.
  std::string Close();
  bool IsOpen() const { return surface_ != nullptr; }

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
  void* output_ = nullptr;  // the file cairo writes into
};

// Frees what cairo and fontconfig keep for the process's life, once no document is open: at the
// end, so that a leak checker sees only real leaks.
void ReleaseFonts();

}  // namespace vorkel::kirjoitin
