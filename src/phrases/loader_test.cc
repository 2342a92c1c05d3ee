/*
 * Loads phrase files through LoadPhraseFile and checks the three things a load leaves behind: the
 * result, the store and what the main screen was told. The fixture writes given bytes to a fresh
 * file, or names an existing one, and records the screen reports in order. Expected lengths and
 * positions follow the store's layout, where the text of a section begins at position 2. Accepted
 * files are tried up to their limits and refused ones just past them, and a failed load must leave
 * an emptied store with the old header lines.
 */
#include "phrases/loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/recording_main_screen.h"
#include "testing/screen_texts.h"
#include "testing/temp_folder.h"
#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using namespace std::string_literals;

constexpr std::string_view kExampleSection1 = "kaunis kesäpäivänä$kirkkaana kevätyönä$"_cp;
using screen_texts::kNotFound;
using screen_texts::kRefusal;
// The reasons a refusal gives, in code page 437 like the message they end up in; those without
// Finnish letters need no conversion.
constexpr std::string_view kBeforeSections = "$-merkki ennen ensimmäistä osiota"_cp;
constexpr std::string_view kTooManySections = "liikaa osioita";
constexpr std::string_view kNoModules = "osiossa ei ole moduuleja";
constexpr std::string_view kNoSections = "ei yhtään osiota"_cp;
constexpr std::string_view kTooFewSections = "liian vähän osioita"_cp;
constexpr std::string_view kEmptyModule = "tyhjä moduuli"_cp;
constexpr std::string_view kLongModule = "liian pitkä moduuli"_cp;
constexpr std::string_view kLongSection = "osio on liian pitkä"_cp;
constexpr std::string_view kUnmappable = "merkkiä ei ole koodisivulla 437"_cp;
constexpr std::string_view kLongOpening = "liian pitkä avauslause"_cp;
constexpr std::string_view kUtf16 = "UTF-16-tiedosto: tallenna UTF-8-muodossa"_cp;

const std::string kHeader = "Otsikko\r\nLoppu\r\nAlku\r\n";
const std::string kLastThree = "#b$\r\n#c$\r\n#d$\r\n";  // sections 2 to 4, one module each

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The stored characters of a section: positions 2 .. SectionLength - 1.
std::string StoredText(const PhraseStore& store, int section) {
  // SectionLength is one past the last stored position, so a length of 4 means two characters,
  // such as "b$" at positions 2 and 3.
  std::string text;
  for (int position = 2; position < store.SectionLength[section]; ++position) {
    text += store.SectionText[section][position];
  }
  return text;
}

// The latest progress told of each section, as "Tn count position".
std::vector<std::string> LatestProgress(const RecordingMainScreen& main_screen) {
  std::vector<std::string> latest(kSectionCount);
  for (const std::string& report : main_screen.reports) {
    // Later reports overwrite earlier ones of the same section. A "message ..." report also lands
    // in this list and is passed over because it does not begin with "T".
    const int section = report[1] - '0';
    if (report[0] == 'T' && section >= 1 && section <= kSectionCount) latest[section - 1] = report;
  }
  return latest;
}

class LoaderTest : public ::testing::Test {
 protected:
  // The recorder must be in place before a load, because LoadPhraseFile reports through MainScreen
  // without testing it.
  void SetUp() override {
    ASSERT_TRUE(folder_.Made());
    ResetStore(t->p.store);
    t->p.MainScreen = &progress_;
  }

  // Writes the bytes as a file of its own and loads it, as start-up does after its reset.
  LoadResult Load(const std::string& bytes) {
    // The counter gives each load a new name, so a test can load many files in turn without
    // writing over an earlier one.
    const std::string path = folder_.PathOf("phrases_" + std::to_string(++files_));
    // Binary mode keeps CR, LF and Ctrl-Z as given. The unnamed stream is closed at the end of
    // this statement, so the bytes are on disk before the load opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
    return LoadFile(path);
  }
  LoadResult LoadFile(const std::string& path) {
    t->p.settings.InputFileName.Assign(path);
    return LoadPhraseFile(t->p);
  }

  platform::TempFolder folder_{"vorkel_loader_"};
  // Must stay above progress_, which is built from this program's settings; members are made in
  // the order they are declared.
  std::unique_ptr<TestProgram> t = MakeTestProgram();
  RecordingMainScreen progress_{t->p.settings};
  int files_ = 0;
};

TEST_F(LoaderTest, TheExampleFile) {
  ASSERT_EQ(LoadFile(VORKEL_FIXTURES "/load_example.fzk").status, LoadStatus::kLoaded);
  const PhraseStore& store = t->p.store;
  EXPECT_EQ(StoredText(store, 1), kExampleSection1);
  // The two modules hold 19 and 20 characters with their "$", 39 in all, at positions 2 to 40; the
  // length is therefore 41.
  EXPECT_EQ(store.SectionLength[1], 41);
  EXPECT_EQ(store.ModuleCount[1], 2);
  EXPECT_NE(store.SectionText[1][1], '$');  // position 1 is never written
  EXPECT_EQ(store.SectionNo, 1);
  EXPECT_EQ(store.Title.View(), "Kokeiluteksti");
  EXPECT_EQ(store.Ending.View(), "Loppu.");
  EXPECT_EQ(store.OpeningLine.View(), "Aluksi ");
  // One blank more than the opening line has. HeaderLines shows what becomes of it when the 255
  // characters of a short string are full.
  EXPECT_EQ(store.FirstPhrase.View(), "Aluksi  ");
  // The last progress told for each section: its count and its last "$".
  EXPECT_EQ(LatestProgress(progress_),
            (std::vector<std::string>{"T1 2 40", "T2 3 19", "T3 2 12", "T4 2 21"}));
}

TEST_F(LoaderTest, SectionBodies) {
  // After a "$" the rest of its line is dropped, a "#" in it included, while line ends elsewhere
  // in a section are stored. So "#ab$", CR LF, CR LF keeps just the second CR LF. Text counts as a
  // module by its "$" alone, and the count stops at 150 although the text of later modules is
  // still stored. The case of 160 modules must stay last, as the check after the loop reads its
  // progress.
  const struct {
    const char* name;
    std::string body;  // after the header; sections 2 to 4 follow
    std::string stored;
    int count;
  } cases[] = {
      {"# alone on its line", "#\r\nab$\r\n", "\r\nab$", 1},
      {"text after $ is skipped", "#ab$ huom # x\r\ncd$\r\n", "ab$cd$", 2},
      {"a module over two lines", "#ab\r\ncd$\r\n", "ab\r\ncd$", 1},
      {"a preface is ignored", "\r\nJohdanto\r\n#ab$\r\n", "ab$", 1},
      {"a lone LF is a character", "#a\nb$\r\n", "a\nb$", 1},
      {"text after the last module", "#ab$\r\n\r\n", "ab$\r\n", 1},
      {"a module of 254", "#" + std::string(254, 'x') + "$\r\n", std::string(254, 'x') + "$", 1},
      {"160 modules", "#" + Repeat("x$\r\n", 160), Repeat("x$", 160), 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load(kHeader + c.body + kLastThree).status, LoadStatus::kLoaded);
    EXPECT_EQ(StoredText(t->p.store, 1), c.stored);
    EXPECT_EQ(t->p.store.SectionLength[1], static_cast<int>(c.stored.size()) + 2);
    EXPECT_EQ(t->p.store.ModuleCount[1], c.count);
    // Section 2 has to come out the same whatever section 1 held, so a body that ran on into the
    // next "#" would show here.
    EXPECT_EQ(StoredText(t->p.store, 2), "b$");
  }
  // The 151st to 160th "$" are told with the count held at 150.
  EXPECT_EQ(LatestProgress(progress_)[0], "T1 150 321");
}

TEST_F(LoaderTest, CtrlZEndsTheFile) {
  // The "#g$" after Ctrl-Z would be a fifth section and refuse the file if it were read. "ef"
  // comes before the mark and is kept as text after the last module.
  ASSERT_EQ(Load(kHeader + "#a$\r\n#b$\r\n#c$\r\n#d$\r\nef\x1a#g$\r\n#h$\r\n").status,
            LoadStatus::kLoaded);
  EXPECT_EQ(StoredText(t->p.store, 4), "d$ef");
  EXPECT_EQ(t->p.store.SectionLength[4], 6);
}

TEST_F(LoaderTest, AFullSectionIsAccepted) {
  // 148 modules of 100 characters and one of 50, each with its "$": 14999 stored characters.
  const std::string body =
      "#" + Repeat(std::string(100, 'x') + "$\r\n", 148) + std::string(50, 'y') + "$\r\n";
  ASSERT_EQ(Load(kHeader + body + kLastThree).status, LoadStatus::kLoaded);
  // The highest length accepted: 14999 characters plus 2. RefusedFiles has the same section with
  // one character more.
  EXPECT_EQ(t->p.store.SectionLength[1], 15001);
  EXPECT_EQ(t->p.store.ModuleCount[1], 149);
}

TEST_F(LoaderTest, HeaderLines) {
  const std::string long_line(300, 't');
  ASSERT_EQ(
      Load(long_line + "\r\nLoppu\r\n" + std::string(254, 'a') + "\r\n#a$\r\n" + kLastThree).status,
      LoadStatus::kLoaded);
  EXPECT_EQ(t->p.store.Title.View(), long_line.substr(0, 255));
  EXPECT_EQ(t->p.store.Ending.View(), "Loppu");
  EXPECT_EQ(t->p.store.FirstPhrase.View(), std::string(254, 'a') + " ");
  // A line 3 of 254 characters that ends in a blank: both runs open with both blanks, as the
  // second blank of the first run is the line's own.
  const std::string blank_ended = std::string(253, 'a') + " ";
  // 253 letters, the line's own blank and one added blank make 255, so there is no room for the
  // further blank that the first phrase otherwise gets.
  ASSERT_TRUE(Load("T\r\nL\r\n" + blank_ended + "\r\n#a$\r\n" + kLastThree).Loaded());
  EXPECT_EQ(t->p.store.OpeningLine.View(), blank_ended + " ");
  EXPECT_EQ(t->p.store.FirstPhrase.View(), blank_ended + " ");
}

TEST_F(LoaderTest, RefusedFiles) {
  const std::string too_long_section =
      "#" + Repeat(std::string(100, 'x') + "$\r\n", 148) + std::string(51, 'y') + "$\r\n";
  const struct {
    const char* name;
    std::string file;
    int line;
    std::string_view reason;
  } cases[] = {
      {"$ in the preface", kHeader + "huom$\r\n#a$\r\n" + kLastThree, 4, kBeforeSections},
      {"a fifth #", kHeader + "#a$\r\n" + kLastThree + "#e$\r\n", 8, kTooManySections},
      {"two # in a row", kHeader + "#a$\r\n##b$\r\n#c$\r\n#d$\r\n", 5, kNoModules},
      {"a # at the end", kHeader + "#a$\r\n#b$\r\n#c$\r\nkommentti\r\n#", 8, kNoModules},
      {"no # at all", kHeader + "abc\r\n", 4, kNoSections},
      {"only the header", "T\r\nE\r\nF", 3, kNoSections},
      {"an empty file", "", 1, kNoSections},
      {"three sections", kHeader + "#a$\r\n#b$\r\n#c$\r\n", 6, kTooFewSections},
      {"an empty module", kHeader + "#a$\r\n$\r\n" + kLastThree, 5, kEmptyModule},
      {"an empty first module", kHeader + "#a$\r\n#$\r\n#c$\r\n#d$\r\n", 5, kEmptyModule},
      {"a module of 255", kHeader + "#" + std::string(255, 'x') + "$\r\n" + kLastThree, 4,
       kLongModule},
      {"a long module over two lines",
       kHeader + "#a$\r\n" + std::string(200, 'x') + "\r\n" + std::string(60, 'x') + "$\r\n" +
           kLastThree,
       6, kLongModule},
      {"a section of 15000", kHeader + too_long_section + kLastThree, 152, kLongSection},
      {"UTF-8 with LF lines and a character code page 437 lacks",
       "Yö\nLoppu\nAlku\n#a$\n#b € c$\n#c$\n#d$\n", 5, kUnmappable},
      {"UTF-8 with CR LF lines and a character code page 437 lacks",
       "Yö\r\n“Loppu”\r\nAlku\r\n#a$\r\n" + kLastThree, 2, kUnmappable},
      // Its blank would not fit after it, and the next module would be glued on.
      {"an opening phrase of 255",
       "T\r\nE\r\n" + std::string(255, 'a') + "\r\n#a$\r\n" + kLastThree, 3, kLongOpening},
      {"an opening phrase of 300 in UTF-8", "Yö\nE\n" + Repeat("ä", 300) + "\n#a$\n#b$\n#c$\n#d$\n",
       3, kLongOpening},
      {"UTF-16, little-endian", "\xFF\xFET\0\r\0\n\0"s, 1, kUtf16},
      {"UTF-16, big-endian", "\xFE\xFF\0T\0\r\0\n"s, 1, kUtf16},
      // Whatever their kinds, the error that comes first in the file is told.
      {"an empty module before a character code page 437 lacks",
       "Yö\nLoppu\nAlku\n#a$\n$\n#b € c$\n#c$\n#d$\n", 5, kEmptyModule},
      {"a long opening phrase after such a character",
       "Yö\n€\n" + std::string(300, 'a') + "\n#a$\n", 2, kUnmappable},
  };
  auto& p = t->p;
  ASSERT_EQ(LoadFile(VORKEL_FIXTURES "/load_example.fzk").status, LoadStatus::kLoaded);
  // A copy, because each refused load empties p.store; a good file is loaded first so that there
  // is something to lose.
  const PhraseStore loaded = p.store;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadResult result = Load(c.file);
    EXPECT_EQ(result.status, LoadStatus::kRefused);
    EXPECT_EQ(result.line, c.line);
    const std::string message =
        std::string(kRefusal) + std::to_string(c.line) + ": " + std::string(c.reason);
    // The last report, so the screen is told nothing more after the refusal.
    EXPECT_EQ(progress_.reports.back(), "message " + message);
    // Nothing of the refused file is taken: the store is emptied as by ResetStore, its header
    // lines those of the file loaded before.
    EXPECT_EQ(p.store.Title, loaded.Title);
    EXPECT_EQ(p.store.FirstPhrase, loaded.FirstPhrase);
    EXPECT_EQ(p.store.SectionNo, 0);
    for (int n = 1; n <= kSectionCount; ++n) {
      EXPECT_EQ(p.store.ModuleCount[n], 0);
      EXPECT_EQ(p.store.SectionLength[n], 0);
    }
    // The same file variable serves the next load, so it must be closed after a refusal too.
    EXPECT_FALSE(p.PhraseFile.IsOpen());
  }
}

// A file written on Linux loads exactly as the code page 437 CR LF file it stands for.
TEST_F(LoaderTest, LfAndUtf8FormsLoadToTheStoreOfTheirTwin) {
  ASSERT_EQ(LoadFile(VORKEL_FIXTURES "/linux_twin_dos.Fzk").status, LoadStatus::kLoaded);
  const PhraseStore& twin = t->p.store;
  // Pins the twin's own text first; otherwise two stores wrong in the same way would compare
  // equal. The line ends are CR LF here, and the LF form must give them too.
  ASSERT_EQ(StoredText(twin, 1), "\r\nÅke ja äiti$iso+äänisesti$"_cp);
  ASSERT_EQ(StoredText(twin, 2), "kissa$koira, joka\r\nhaukkui yöllä$"_cp);
  for (const char* name : {"/linux_twin_lf.Fzk", "/linux_twin_utf8.Fzk"}) {
    SCOPED_TRACE(name);
    // A program and a recorder of its own leave the twin's store untouched and make the two lists
    // of reports comparable from their first entry.
    auto other = MakeTestProgram();
    RecordingMainScreen other_progress(other->p.settings);
    other->p.MainScreen = &other_progress;
    other->p.settings.InputFileName.Assign(std::string(VORKEL_FIXTURES) + name);
    ASSERT_EQ(LoadPhraseFile(other->p).status, LoadStatus::kLoaded);
    const PhraseStore& store = other->p.store;
    EXPECT_EQ(store.Title, twin.Title);
    EXPECT_EQ(store.Ending, twin.Ending);
    EXPECT_EQ(store.FirstPhrase, twin.FirstPhrase);
    for (int n = 1; n <= kSectionCount; ++n) {
      EXPECT_EQ(store.ModuleCount[n], twin.ModuleCount[n]) << n;
      EXPECT_EQ(store.SectionLength[n], twin.SectionLength[n]) << n;
      EXPECT_EQ(StoredText(store, n), StoredText(twin, n)) << n;
    }
    // The progress told is the same.
    EXPECT_EQ(other_progress.reports, progress_.reports);
  }
}

TEST_F(LoaderTest, AFileWhoseReadFailsIsNotLoaded) {
  // It opens, but reading it fails at once.
  EXPECT_EQ(LoadFile("/proc/self/mem").status, LoadStatus::kNotFound);
  // A file that opens but cannot be read gets the same status and message as one that does not
  // open.
  EXPECT_EQ(progress_.reports.back(), "message " + std::string(kNotFound));
  EXPECT_EQ(t->p.store.SectionNo, 0);
  EXPECT_EQ(t->p.store.ModuleCount[1], 0);
}

TEST(LoadMessageTest, ALinePastTwoToTheThirtyFirstIsNamedInFull) {
  // 2147483648 + 10 does not fit in 32 signed bits, so a line number narrowed on its way into the
  // message would come out wrong.
  const LoadResult refused{LoadStatus::kRefused, (std::int64_t{1} << 31) + 10,
                           platform::ShortString("tyhj\x84 moduuli")};
  EXPECT_EQ(LoadMessage(refused).View(),
            "Virheellinen sy\x94tt\x94tiedosto, rivi 2147483658: tyhj\x84 moduuli");
}

TEST_F(LoaderTest, AMissingFile) {
  // Shows that a failed load empties the sections but keeps the header lines the store had before.
  t->p.store.Title.Assign("vanha");
  EXPECT_EQ(LoadFile(folder_.PathOf("no_such_file")).status, LoadStatus::kNotFound);
  EXPECT_EQ(progress_.reports.back(), "message " + std::string(kNotFound));
  EXPECT_EQ(t->p.store.SectionNo, 0);
  EXPECT_EQ(t->p.store.Title.View(), "vanha");
}

// A reload needs no reset first: the file is read into a store of its own.
TEST_F(LoaderTest, ASecondLoadStartsTheUseCountsAfresh) {
  ASSERT_EQ(LoadFile(VORKEL_FIXTURES "/load_example.fzk").status, LoadStatus::kLoaded);
  ASSERT_EQ(LoadFile(VORKEL_FIXTURES "/load_example.fzk").status, LoadStatus::kLoaded);
  // Marks the store as used; the next load replaces the whole store, so neither this count nor the
  // section number may survive it.
  t->p.store.UseCount[2].Set(1, 40);
  t->p.store.SectionNo = 3;
  ASSERT_EQ(Load(kHeader + "#a$\r\n" + kLastThree).status, LoadStatus::kLoaded);
  EXPECT_EQ(t->p.store.UseCount[2][1], 0);
  // The example file had three modules in section 2, so anything left in the spare store from the
  // earlier loads would show in this count and in the length below.
  EXPECT_EQ(t->p.store.ModuleCount[2], 1);
  EXPECT_EQ(t->p.store.SectionLength[2], 4);
  EXPECT_EQ(t->p.store.SectionNo, 1);
}

}  // namespace
}  // namespace vorkel
