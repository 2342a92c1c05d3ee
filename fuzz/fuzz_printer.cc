// The printer emulator on arbitrary port streams fed in arbitrary pieces, with quiet spells
// between them: every byte is printed, read as a code or skipped; every glyph stands on its page,
// inside the line; no page holds more than its limit; the pages read as text.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kirjoitin/print_jobs.h"
#include "kirjoitin/text_pages.h"

namespace {

using namespace vorkel::kirjoitin;

class CheckedPages : public JobSink {
 public:
  void BeginJob() override {
    vorkel::fuzz::Expect(!in_job_, "jobs do not nest");
    in_job_ = true;
  }
  void AddPage(const Page& page) override {
    vorkel::fuzz::Expect(in_job_, "a page belongs to a job");
    vorkel::fuzz::Expect(page.glyphs.size() <= kMostGlyphsPerPage, "a page holds its limit");
    for (const Glyph& glyph : page.glyphs) {
      vorkel::fuzz::Expect(glyph.byte >= 0x20, "control bytes never print");
      vorkel::fuzz::Expect(glyph.x >= kLeftMargin &&
                               glyph.x + WidthOf(glyph.style.pitch) <= kLeftMargin + kLineLength,
                           "a glyph stands inside the line");
      vorkel::fuzz::Expect(glyph.y >= kTopMargin && glyph.y < page.paper.height - kBottomMargin,
                           "a glyph stands on its page");
      ++glyphs;
    }
    text_.clear();
    pages_.Write(page, text_);
  }
  void EndJob() override {
    vorkel::fuzz::Expect(in_job_, "a job ends once");
    in_job_ = false;
  }
  std::uint64_t glyphs = 0;

 private:
  bool in_job_ = false;
  TextPages pages_;
  std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the paper, form feeds ending jobs, and the piece length.
  const std::uint8_t setup = data[0];
  std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckedPages sink;
  PrintJobs jobs({setup & 1 ? kLetter : kA4, (setup & 2) != 0}, sink, [](const std::string&) {});
  const std::size_t piece = 1 + (setup >> 2);
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    jobs.Take(stream.substr(at, piece));
    if (static_cast<unsigned char>(stream[at]) % 17 == 0) jobs.Quiet();
    if (static_cast<unsigned char>(stream[at]) % 29 == 0) jobs.WriterLeft();
  }
  jobs.Finish();
  const ByteCounts& counts = jobs.Counts();
  vorkel::fuzz::Expect(counts.Total() == stream.size(), "every byte is counted once");
  vorkel::fuzz::Expect(counts.printed == sink.glyphs, "every printed byte is a glyph on a page");
  return 0;
}
