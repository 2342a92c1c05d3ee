/*
 * Checks how the codes sent to a speech synthesizer are turned back into Finnish words. Hand-made
 * byte streams go through DecodeSpeech whole and through a SpeechDecoder one byte at a time, and
 * both ways must give the same texts, so the result cannot depend on where the input is cut. Other
 * tests let Speak write to a test program's printer port and decode the bytes collected there.
 * Feed, Quiet and Finish add to the list the caller passes in, so an expectation also holds the
 * texts of earlier steps.
 */
#include "puhe/speech_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/speech.h"
#include "port/printer_codes.h"
#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel::puhe {
namespace {

using platform::operator""_cp;
using Texts = std::vector<std::string>;

// One row of the table: what is printed when the row fails, and texts lists the expected phrases
// in order, empty when nothing in the stream is speech.
struct StreamCase {
  const char* what;
  std::string stream;
  Texts texts;
};

// Takes the codes as numbers because 00h, which ends a text, would cut short a string built from a
// plain literal.
std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  for (int code : codes) bytes += static_cast<char>(code);
  return bytes;
}

// Many rows turn on 00h, whose meaning depends on its neighbours. After 18h it ends the text "a",
// but 00h 0Bh 1Eh 2Dh 2Dh 18h is the digit word of 0, and 2Ah 00h is a doubled k when the text
// goes on. So 1Eh 2Ah 00h alone is "ok", while the same bytes followed by 18h 00h are "okka". 1Bh
// 34h is likewise a printer sequence before a text, but h and a doubled r inside one.
const StreamCase kStreams[] = {
    {"letters", Bytes({0x18, 0x3F, 0x32, 0x00}), {"abc"}},
    {"a letter sent once for a long one", Bytes({0x2A, 0x13, 0x37, 0x18, 0x00}), {"kisa"}},
    {"ä and ö", Bytes({0x1A, 0x15, 0x00}), {"äö"}},
    {"doubled r", Bytes({0x09, 0x1F, 0x34, 0x18, 0x00}), {"purra"}},
    {"doubled k inside", Bytes({0x2A, 0x1F, 0x2A, 0x00, 0x18, 0x00}), {"kukka"}},
    {"doubled k before the end", Bytes({0x09, 0x1F, 0x2A, 0x00, 0x00}), {"pukk"}},
    {"k ending the stream", Bytes({0x1E, 0x2A, 0x00}), {"ok"}},
    {"k and end followed by more read as doubled k",
     Bytes({0x1E, 0x2A, 0x00, 0x18, 0x00}),
     {"okka"}},
    {"runs of pauses part words once", Bytes({0x18, 0x04, 0x04, 0x04, 0x3F, 0x00}), {"a b"}},
    {"pauses at the edges", Bytes({0x04, 0x18, 0x04, 0x3F, 0x04, 0x00}), {"a b"}},
    {"j before a vowel", Bytes({0x31, 0x18, 0x04, 0x2A, 0x18, 0x31, 0x1E, 0x00}), {"ja kajo"}},
    {"y as a vowel",
     Bytes({0x1B, 0x31, 0x23, 0x1A, 0x04, 0x31, 0x15, 0x04, 0x37, 0x31, 0x31, 0x00}),
     {"hyvä yö syy"}},
    {"j before y opening a syllable",
     Bytes({0x31, 0x31, 0x23, 0x1A, 0x04, 0x2D, 0x31, 0x13, 0x31, 0x31, 0x00}),
     {"jyvä lyijy"}},
    {"number of digit words", Bytes({0x31, 0x2A, 0x37, 0x2A, 0x18, 0x2A, 0x37, 0x00}), {"12"}},
    {"zero inside a number",
     Bytes({0x31, 0x2A, 0x37, 0x00, 0x0B, 0x1E, 0x2D, 0x2D, 0x18, 0x00}),
     {"10"}},
    {"zero opening a text", Bytes({0x00, 0x0B, 0x1E, 0x2D, 0x2D, 0x18, 0x00}), {"0"}},
    {"digits with codes no letter sends",
     Bytes({0x23, 0x13, 0x01, 0x37, 0x04, 0x2A, 0x1F, 0x00, 0x37, 0x04,
            0x37, 0x14, 0x11, 0x00, 0x37, 0x0C, 0x10, 0x1A, 0x0B, 0x00}),
     {"5 6 7"}},
    {"a lone digit word spelt as letters", Bytes({0x2A, 0x1E, 0x2D, 0x10, 0x0C, 0x00}), {"kolme"}},
    {"a digit word within a word",
     Bytes({0x31, 0x2A, 0x37, 0x13, 0x04, 0x18, 0x2A, 0x1F, 0x00, 0x37, 0x00}),
     {"yksi a6"}},
    {"printer check and a phrase of blanks say nothing", Bytes({0x00, 0x04, 0x00}), {}},
    {"synthesizer check before a title", Bytes({0x04, 0x11, 0x13, 0x00}), {"ti"}},
    {"texts one after another",
     Bytes({0x18, 0x04, 0x00, 0x3F, 0x00, 0x00, 0x32, 0x00}),
     {"a", "b", "c"}},
    {"printer text is not speech", std::string("Hei\r\n") + Bytes({0x00, 0x18, 0x00}), {"a"}},
    {"printer codes then a title", Bytes({0x04, 0x1B, 0x34, 0x07, 0x1B, 0x18, 0x00}), {"ha"}},
    {"an argument of 00h belongs to its sequence",
     Bytes({0x1B, 0x42, 0x00, 0x1B, 0x41, 0x00, 0x18, 0x00}),
     {"a"}},
    {"ESC '4' inside a text is h and rr", Bytes({0x18, 0x1B, 0x34, 0x18, 0x00}), {"ahrra"}},
    {"speech, a printed line, speech",
     Bytes({0x18, 0x00}) + std::string("Lisäksi hallitus\r\n"_cp) + Bytes({0x3F, 0x00}),
     {"a", "b"}},
    {"a printed line of codes only", "1990, 12.\r\n" + Bytes({0x18, 0x00}), {"a"}},
    {"printer check and a line start a printout",
     Bytes({0x00}) + "T\x84n\x84\x84n" + Bytes({0x1B, 0x45}) + "\r\n" + Bytes({0x18, 0x00}),
     {"a"}},
    {"a printed line cut short", "Rivi ilman loppua", {}},
    {"codes without a letter", Bytes({0x18, 0x02, 0x3F, 0x04, 0x03, 0x00}), {"ab"}},
    {"a text cut short by the writer leaving", Bytes({0x18, 0x3F}), {"ab"}},
};

TEST(SpeechDecoder, DecodesStreamsWholeAndByteByByte) {
  for (const StreamCase& c : kStreams) {
    EXPECT_EQ(DecodeSpeech(c.stream), c.texts) << c.what;
    SpeechDecoder decoder;
    Texts texts;
    for (char byte : c.stream) decoder.Feed(std::string_view(&byte, 1), texts);
    // Needed for streams such as 1Eh 2Ah 00h: the decoder still holds "ok" after the last byte,
    // since more codes could make it "okk...".
    decoder.Finish(texts);
    EXPECT_EQ(texts, c.texts) << c.what << " (byte by byte)";
  }
}

// Each of the printer menu's keys, alone, twice, and between the synthesizer check and a text.
TEST(SpeechDecoder, NeverSpeaksThePrinterMenu) {
  for (const port::PrinterControl& control : port::kPrinterControls) {
    const std::string bytes(control.bytes);
    EXPECT_EQ(DecodeSpeech(bytes), Texts{}) << control.label;
    // Twice in a row, so that the end of a control also meets its own start.
    EXPECT_EQ(DecodeSpeech(bytes + bytes), Texts{}) << control.label;
    // "kukka" has 2Ah 00h inside it, so this also shows that the control leaves the decoder able
    // to tell a doubled k from an end.
    EXPECT_EQ(DecodeSpeech(Bytes({0x04}) + bytes + Bytes({0x2A, 0x1F, 0x2A, 0x00, 0x18, 0x00})),
              Texts{"kukka"})
        << control.label;
  }
}

TEST(SpeechDecoder, QuietSettlesOnlyWhatCouldStillGrow) {
  SpeechDecoder decoder;
  Texts texts;
  decoder.Feed(Bytes({0x1E, 0x2A, 0x00}), texts);  // "ok", or "okk..." still on its way
  EXPECT_TRUE(texts.empty());
  // A pause in the sending decides the open question: nothing followed the 00h, so it was the end.
  decoder.Quiet(texts);
  EXPECT_EQ(texts, Texts{"ok"});

  decoder.Feed(Bytes({0x18, 0x00}), texts);  // the end, or the start of the digit word of 0
  decoder.Quiet(texts);
  EXPECT_EQ(texts, (Texts{"ok", "a"}));

  for (const std::string& unspoken :
       {Bytes({0x04}), std::string("Hei\r\n")}) {  // check, printer text
    decoder.Feed(unspoken, texts);
    decoder.Quiet(texts);
    // Nothing may stay held back here; the last expectation of the test shows that these bytes
    // added no text either.
    EXPECT_FALSE(decoder.Pending()) << unspoken;
  }

  decoder.Feed(Bytes({0x3F}), texts);  // a text in progress waits for its end
  decoder.Quiet(texts);
  // The first two bytes complete the "b" fed before the pause, giving "ba" and not "b" and "a".
  // The 32h behind them proves that 00h was an end, so "ba" comes out without another Quiet.
  decoder.Feed(Bytes({0x18, 0x00, 0x32}), texts);
  EXPECT_EQ(texts, (Texts{"ok", "a", "ba"}));
}

struct RoundTrip {
  std::string_view text;  // code page 437, as Vorkel holds it
  Texts expected;
};

// What survives the driver: words and their letters in lower case, doubled letters that are not
// long ones, digits; long letters come back single, full stops and runs of blanks as one blank,
// and capital Ä, Ö and Å (for which the driver sends nothing) are lost.
TEST(SpeechDecoder, ReadsBackWhatTheDriverSends) {
  // "3 kertaa 7 on 21." shows several losses at once: a lone 3 comes back as "kolme", since its
  // digit word is spelt with letter codes only, the long a of "kertaa" is single, and the full
  // stop leaves no blank at the end.
  const RoundTrip kTrips[] = {
      {"Kissa istuu."_cp, {"kisa istuu"}},
      {"Otto ja Pekka purra "_cp, {"otto ja pekka purra"}},
      {"Vuonna 1990 tai 2006"_cp, {"vuonna 1990 tai 2006"}},
      {"3 kertaa 7 on 21."_cp, {"kolme kerta 7 on 21"}},
      {"ääni  yö   syy"_cp, {"ääni yö syy"}},
      {"jyvä lyijy hyvä"_cp, {"jyvä lyijy hyvä"}},
      {"Äiti, Öisin!"_cp, {"iti isin"}},
      {"zebra quiz"_cp, {"zebra kuiz"}},
      {""_cp, {}},
      {"   "_cp, {}},
  };
  for (const RoundTrip& trip : kTrips) {
    // A new program for each trip, so that its port holds the codes of this text alone.
    auto t = MakeTestProgram();
    Speak(t->p, platform::ShortString(trip.text));
    EXPECT_EQ(DecodeSpeech(t->lst.Bytes()), trip.expected) << trip.text;
  }
}

TEST(SpeechDecoder, ReadsBackARunOfTexts) {
  // One program for all four texts, so that each end meets the next beginning: a final doubled k
  // is followed by a text starting with k, and the empty text must add no entry.
  auto t = MakeTestProgram();
  for (std::string_view text : {"Pukk"_cp, "kukka "_cp, ""_cp, "Loppu."_cp}) {
    Speak(t->p, platform::ShortString(text));
  }
  EXPECT_EQ(DecodeSpeech(t->lst.Bytes()), (Texts{"pukk", "kukka", "loppu"}));
}

}  // namespace
}  // namespace vorkel::puhe
