/*
 * Turns the port's byte stream into pages of placed glyphs. Bytes that could belong to the
 * synthesizer wait in held_ until a 00h marks them as speech, which is skipped, or another byte
 * shows they were meant for the printer. Printer bytes then become escapes, controls or glyphs,
 * which move x_ and y_ and fill page_, and PageOut hands each page to the callback. When form
 * feeds end jobs, Feed stops at one, so the caller must end the job and feed the rest again.
 */
#include "kirjoitin/printer_emulator.h"

#include <algorithm>
#include <utility>

#include "port/escape_codes.h"
#include "port/printer_codes.h"
#include "port/traffic.h"
#include "text/cp437.h"

namespace vorkel::kirjoitin {
namespace {

using port::EscapeAction;
using port::EscapeCode;
using port::EscapeTail;

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kFf = 0x0C;
constexpr unsigned char kHt = 0x09;
constexpr unsigned char kEscByte = static_cast<unsigned char>(port::kEsc);
constexpr unsigned char kBellByte = static_cast<unsigned char>(platform::kBell);
constexpr int kTabColumns = 8;
// Tab stops are a short list; a list without its 00h ends after as many as a printer keeps.
constexpr std::uint32_t kMostTabStops = 32;

}  // namespace

PrinterEmulator::PrinterEmulator(Options options, PageSink pages, Bell bell)
    : options_(options),
      pages_(std::move(pages)),
      bell_(std::move(bell)),
      x_(kLeftMargin),
      y_(kTopMargin) {
  page_.paper = options_.paper;
}

// Returns how many bytes were used. It is less than the size when a form feed ended the job before
// the last byte.
std::size_t PrinterEmulator::Feed(std::string_view bytes) {
  fed_form_ = false;
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    // This byte was not used: a form feed among the held bytes came first. It is left out of the
    // count, so the caller passes it again for the next job.
    if (!Take(static_cast<unsigned char>(bytes[index]))) return index;
    if (fed_form_) return index + 1;
  }
  return bytes.size();
}

bool PrinterEmulator::Take(unsigned char byte) {
  // Tested before anything else, because the parameters of an escape may have any value, including
  // those of speech bytes and 00h.
  if (in_escape_) {
    TakeEscapeByte(byte);
    return true;
  }
  if (held_.empty() && !port::IsSpeechByte(byte)) {
    TakePrinterByte(byte);
    return true;
  }
  if (byte == 0) {
    // A synthesizer text with its end code, or a check's lone 00h.
    counts_.skipped += held_.size() + 1;
    held_.clear();
    return true;
  }
  // A held ESC followed by a letter of the menu's sequences is a printer escape, even where that
  // letter could also be speech. The flush below then sends the ESC ahead of it.
  const bool menu_letter = port::MenuEscapeLength(byte) != 0 && !held_.empty() &&
                           static_cast<unsigned char>(held_.back()) == kEscByte;
  if (port::IsSpeechByte(byte) && !menu_letter) {
    held_.push_back(static_cast<char>(byte));
    // Too long to be one text, so it is printed instead of being held without bound.
    if (held_.size() > kLongestSpeechRun) FlushHeld();
    return true;
  }
  // A form feed among the held bytes ends the job before this byte.
  if (!FlushHeld()) return false;
  TakePrinterByte(byte);
  return true;
}

// Prints the held bytes in order, up to a form feed that ends the job; those after it stay held.
// Returns false after such a form feed even when nothing is left, since the next byte belongs to
// another job.
bool PrinterEmulator::FlushHeld() {
  std::size_t taken = 0;
  while (taken < held_.size() && !fed_form_) {
    TakePrinterByte(static_cast<unsigned char>(held_[taken++]));
  }
  held_.erase(0, taken);
  return held_.empty() && !fed_form_;
}

// Decides about the held bytes when no more are coming for now. Clearing fed_form_ first lets
// FlushHeld take at least one byte, so the loop in Finish comes to an end.
void PrinterEmulator::Settle() {
  fed_form_ = false;
  if (held_.empty()) return;
  // What no text of the synthesizer can be: printable bytes, form feeds and escapes only.
  const bool printers = std::all_of(held_.begin(), held_.end(), [](char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0x20 || code == kFf || code == kEscByte;
  });
  if (printers) {
    FlushHeld();
  } else {
    counts_.skipped += held_.size();  // the synthesizer's check, or a text cut short
    held_.clear();
  }
}

void PrinterEmulator::TakePrinterByte(unsigned char byte) {
  if (in_escape_) {
    TakeEscapeByte(byte);
  } else if (byte == kEscByte) {
    in_escape_ = true;
    have_letter_ = false;
    parameters_read_ = 0;
    // Counts the ESC itself, so that a whole sequence lands in one of the counts.
    escape_bytes_ = 1;
  } else if (byte < 0x20) {
    Control(byte);
  } else {
    Print(byte);
  }
}

void PrinterEmulator::TakeEscapeByte(unsigned char byte) {
  ++escape_bytes_;
  if (!have_letter_) {
    const std::optional<EscapeCode> code = port::FindEscapeCode(byte);
    if (!code) {
      counts_.skipped += escape_bytes_;  // ESC and a letter no sequence begins with
      in_escape_ = false;
      return;
    }
    escape_ = *code;
    have_letter_ = true;
    tail_left_ = 0;
    tail_until_nul_ = escape_.tail == EscapeTail::kUntilNul;
  } else if (parameters_read_ < escape_.parameters) {
    parameters_[parameters_read_++] = byte;
    if (parameters_read_ == escape_.parameters) {
      if (escape_.tail == EscapeTail::kCounted) {
        // The count comes low byte first: 5 and 1 make 5 + 256 = 261 bytes to pass over.
        tail_left_ = parameters_[0] + 256u * parameters_[1];
      } else if (escape_.tail == EscapeTail::kColumns) {
        // The first parameter is the mode and the next two the columns, low byte first; modes from
        // 32 up take three bytes a column. Mode 33 with 10 and 0 gives 30 bytes.
        tail_left_ = (parameters_[1] + 256u * parameters_[2]) * (parameters_[0] >= 32 ? 3u : 1u);
      }
    }
  } else if (tail_until_nul_) {
    // Without parameters the limit is 34 bytes: ESC, the letter and 32 stops. The last of those
    // ends the list even if it is not 00h.
    if (byte != 0 && escape_bytes_ < 2 + kMostTabStops) return;
    tail_until_nul_ = false;
  } else {
    // Reached only while tail_left_ is at least 1: with nothing left, the sequence ended at the
    // byte before.
    --tail_left_;
  }
  // A sequence with neither parameters nor tail passes here at its letter and takes effect at
  // once.
  if (parameters_read_ < escape_.parameters || tail_left_ > 0 || tail_until_nul_) return;
  in_escape_ = false;
  (escape_.action == EscapeAction::kSkip ? counts_.skipped : counts_.controls) += escape_bytes_;
  Apply(escape_.action, parameters_[0]);
}

void PrinterEmulator::Apply(EscapeAction action, unsigned char parameter) {
  switch (action) {
    case EscapeAction::kSkip:
      break;
    case EscapeAction::kItalicOn:
    case EscapeAction::kItalicOff:
      style_.italic = action == EscapeAction::kItalicOn;
      break;
    case EscapeAction::kBoldOn:
    case EscapeAction::kBoldOff:
      style_.bold = action == EscapeAction::kBoldOn;
      break;
    case EscapeAction::kDoubleStrikeOn:
    case EscapeAction::kDoubleStrikeOff:
      style_.double_strike = action == EscapeAction::kDoubleStrikeOn;
      break;
    case EscapeAction::kScript:
      // The number or its digit, as the printer takes either.
      if (parameter == 0 || parameter == '0') style_.script = Script::kSuper;
      if (parameter == 1 || parameter == '1') style_.script = Script::kSub;
      break;
    case EscapeAction::kScriptOff:
      style_.script = Script::kNone;
      break;
    case EscapeAction::kPitchOrQuality:
      if (parameter == 1) style_.pitch = Pitch::kPica;
      if (parameter == 2) style_.pitch = Pitch::kElite;
      if (parameter == 3) style_.pitch = Pitch::kCondensed;
      if (parameter == 4) style_.near_letter = true;
      break;
    case EscapeAction::kLineSpacing:
      // In 1/72 inch, and 0 is taken too: line feeds then stay on the same line.
      style_.line_spacing = parameter;
      break;
    case EscapeAction::kEighthInch:
      // 72 / 8 = 9.
      style_.line_spacing = 9;
      break;
    case EscapeAction::kSevenSeventyTwo:
      style_.line_spacing = 7;
      break;
    case EscapeAction::kSixthInch:
      style_.line_spacing = 12;
      break;
    case EscapeAction::kPica:
      style_.pitch = Pitch::kPica;
      break;
    case EscapeAction::kElite:
      style_.pitch = Pitch::kElite;
      break;
    case EscapeAction::kReset:
      // Only the type goes back to its defaults; the place on the page and the glyphs already
      // there stay.
      style_ = Style{};
      break;
  }
}

void PrinterEmulator::Control(unsigned char byte) {
  switch (byte) {
    case kCr:
      x_ = kLeftMargin;
      break;
    case kLf:
      LineFeed();
      break;
    case kFf:
      // A form feed on an untouched page puts out no empty sheet.
      if (PageBegun()) PageOut();
      y_ = kTopMargin;
      x_ = kLeftMargin;
      fed_form_ = options_.form_feed_ends_job;
      break;
    case kBellByte:
      if (bell_) bell_();
      break;
    case kHt: {
      const int tab = kTabColumns * WidthOf(style_.pitch);
      // Goes to the next stop, even from a stop. In pica a tab is 96 units: from x 60, three
      // columns in, it goes to 24 + 96 = 120, and from 120 to 216. The right edge, 984, is the
      // limit, and the next glyph then wraps.
      x_ = std::min(kLeftMargin + ((x_ - kLeftMargin) / tab + 1) * tab, kLeftMargin + kLineLength);
      break;
    }
    default:
      ++counts_.skipped;  // no printer code
      return;
  }
  ++counts_.controls;
}

void PrinterEmulator::Print(unsigned char byte) {
  const int width = WidthOf(style_.pitch);
  // The 80th pica column starts at 972 and ends exactly at 984, so it fits; the 81st goes to the
  // next line.
  if (x_ + width > kLeftMargin + kLineLength) LineFeed();  // wraps as the carriage returns
  // Carriage returns or a line spacing of 0 can print over the same line forever without reaching
  // the bottom, so the number of glyphs bounds the page too. The column is kept.
  if (page_.glyphs.size() >= kMostGlyphsPerPage) {
    PageOut();
    y_ = kTopMargin;
  }
  page_.glyphs.push_back(Glyph{x_, y_, style_, byte});
  x_ += width;
  ++counts_.printed;
}

void PrinterEmulator::LineFeed() {
  x_ = kLeftMargin;
  y_ += style_.line_spacing;
  // Set before the page may go out, since PageOut clears it. Blank lines alone thus make a page,
  // but the feed that fills one does not begin the next.
  page_fed_ = true;
  // The whole next line must fit above the margin. On A4 the limit is 805: at 12 a line, y 792
  // still fits, 804 does not, which gives 64 lines.
  if (y_ + style_.line_spacing > options_.paper.height - kBottomMargin) {
    PageOut();
    y_ = kTopMargin;
  }
}

void PrinterEmulator::PageOut() {
  page_.paper = options_.paper;
  page_.number = pages_out_ + 1;
  // The callback must use the page during the call; its glyphs are cleared right after.
  pages_(page_);
  ++pages_out_;
  page_.glyphs.clear();
  page_fed_ = false;
}

bool PrinterEmulator::PageBegun() const {
  return page_fed_ || !page_.glyphs.empty();
}

// Puts out a page only if one was begun, then starts page numbers and the place anew. The type in
// style_ carries over to the next job.
void PrinterEmulator::EndJob() {
  if (PageBegun()) PageOut();
  x_ = kLeftMargin;
  y_ = kTopMargin;
  pages_out_ = 0;
}

void PrinterEmulator::Finish() {
  while (!held_.empty()) Settle();
  // An escape cut off by the end never took effect, so its bytes count as skipped.
  if (in_escape_) counts_.skipped += escape_bytes_;
  in_escape_ = false;
  EndJob();
}

}  // namespace vorkel::kirjoitin
