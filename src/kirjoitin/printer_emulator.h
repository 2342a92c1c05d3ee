#pragma once
// The printer at the far end of the port, without its paper: it reads the port's bytes as a
// dot-matrix printer of the menu's class does (code page 437 text, CR, LF, FF, BEL and escape
// sequences) and lays each page out as glyphs. The synthesizer's traffic on the same port and the
// printer check's lone 00h print nothing. A page goes out as soon as it is full, fed out or its
// job ends, so the emulator holds at most one page.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kirjoitin/page.h"
#include "port/escape_codes.h"

namespace vorkel::kirjoitin {

// Where each byte went: printed as a glyph, read as a control (CR, LF, FF, BEL, a known
// sequence), or skipped (synthesizer traffic, checks, unknown sequences and control bytes).
struct ByteCounts {
  std::uint64_t printed = 0;
  std::uint64_t controls = 0;
  std::uint64_t skipped = 0;
  std::uint64_t Total() const { return printed + controls + skipped; }
};

// More glyphs than this on one page (lines struck over and over) feed a new page, which keeps a
// page's memory bounded.
inline constexpr std::size_t kMostGlyphsPerPage = 40000;
// A run of synthesizer bytes longer than any text the driver sends is not one.
inline constexpr std::size_t kLongestSpeechRun = 4096;

class PrinterEmulator {
 public:
  using PageSink = std::function<void(const Page&)>;
  using Bell = std::function<void()>;
  struct Options {
    Paper paper = kA4;
    bool form_feed_ends_job = false;  // Feed stops after each form feed
  };

  PrinterEmulator(Options options, PageSink pages, Bell bell = {});

  // Reads bytes in order; returns how many it read: all of them, or with form_feed_ends_job
  // those up to and including a form feed (FedForm then says so).
  std::size_t Feed(std::string_view bytes);
  bool FedForm() const { return fed_form_; }

  // The paper is torn off: the page in progress goes out if anything is on it, and the next
  // byte prints at the top of a fresh page. The type state stays, as in the printer.
  void EndJob();
  // The port has gone quiet or its writer has left, so the bytes held as perhaps the
  // synthesizer's are told now: a lone check or a text cut short is skipped, anything else (a
  // form feed, a half sequence) is the printer's.
  void Settle();
  // No more bytes come: Settle, a half sequence counts as skipped, then EndJob.
  void Finish();

  const ByteCounts& Counts() const { return counts_; }

 private:
  // False when a form feed held before byte ended the job first: the byte is fed again.
  bool Take(unsigned char byte);
  void TakePrinterByte(unsigned char byte);
  // Prints the held bytes; false when it stopped after a form feed that ends the job.
  bool FlushHeld();
  void Control(unsigned char byte);
  void TakeEscapeByte(unsigned char byte);
  void Apply(port::EscapeAction action, unsigned char parameter);
  void Print(unsigned char byte);
  void LineFeed();
  void PageOut();
  bool PageBegun() const;

  Options options_;
  PageSink pages_;
  Bell bell_;
  Page page_;
  Style style_;
  int x_;
  int y_;
  bool page_fed_ = false;  // a line feed moved down this page
  int pages_out_ = 0;
  ByteCounts counts_;
  bool fed_form_ = false;

  // The escape sequence being read: its code, its parameters and the data still to come.
  bool in_escape_ = false;
  bool have_letter_ = false;
  port::EscapeCode escape_{};
  std::uint8_t parameters_[3] = {};
  int parameters_read_ = 0;
  std::uint32_t escape_bytes_ = 0;  // read so far, ESC included
  std::uint32_t tail_left_ = 0;
  bool tail_until_nul_ = false;

  // Bytes that may be the synthesizer's: held until a 00h ends them (they are skipped) or a byte
  // no synthesizer code uses shows they were the printer's.
  std::string held_;
};

}  // namespace vorkel::kirjoitin
