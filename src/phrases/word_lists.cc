/*
 * Keeps the words an author accepts and finds, reads and extends the lists they come from. Words
 * arrive as UTF-8 and are stored in code page 437, so a lookup compares bytes with the text of a
 * phrase file. The functions for reading and writing return "" on success and otherwise a reason
 * in Finnish. Appending to a list changes the file alone; an AcceptedWords already filled does not
 * learn the word.
 */
#include "phrases/word_lists.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/own_file.h"
#include "platform/system_reason.h"
#include "platform/write_all.h"
#include "text/text_form.h"

namespace vorkel {
namespace {

constexpr std::string_view kListExtension = ".sanat";
constexpr std::string_view kOwnList = "vorkel/sanat.txt";

// The code page's capitals and their small letters.
constexpr std::string_view kCapitals = "\x80\x8E\x8F\x90\x92\x99\x9A\xA5";
// Paired with kCapitals by position: 0x8E at index 1 there becomes 0x84 at index 1 here. Both
// strings must keep the same length and order.
constexpr std::string_view kSmall = "\x87\x84\x86\x82\x91\x94\x81\xA4";

char LowerCase(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  const std::size_t at = kCapitals.find(c);
  return at == std::string_view::npos ? c : kSmall[at];
}

std::string LowerCase(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = LowerCase(c);
  return lower;
}

// Also takes off the CR that a CR LF line keeps after being split at its LF.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

std::string CannotRead(const std::string& path, std::string_view reason) {
  return "sanalistaa " + path + " ei voi lukea: " + std::string(reason);
}

}  // namespace

void AcceptedWords::Add(std::string_view utf8_word) {
  std::optional<std::string> word = platform::Utf8ToGlyphs(Trimmed(utf8_word));
  // A blank line gives an empty word, which is left out like one that cannot be converted.
  if (word && !word->empty()) words_.insert(std::move(*word));
}

bool AcceptedWords::Accepts(std::string_view word) const {
  // Capitals are forgiven in the text, not in the list: a listed "Oulu" accepts "Oulu" but neither
  // "oulu" nor "OULU".
  return words_.contains(word) || words_.contains(LowerCase(word));
}

std::string WordListBeside(std::string_view phrase_path) {
  const std::size_t slash = phrase_path.rfind('/');
  const std::size_t dot = phrase_path.rfind('.');
  // The dot must stand inside the file name and not begin it: "a.b/nimi" and "a/.nimi" have no
  // extension and get ".sanat" added at their end.
  const bool has_extension = dot != std::string_view::npos && dot > 0 &&
                             (slash == std::string_view::npos || dot > slash + 1);
  return std::string(has_extension ? phrase_path.substr(0, dot) : phrase_path) +
         std::string(kListExtension);
}

std::string OwnWordList() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty value is passed over and HOME is tried instead.
  if (config != nullptr && *config == '/') return std::string(config) + "/" + std::string(kOwnList);
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0')
    return std::string(home) + "/.config/" + std::string(kOwnList);
  return "";
}

std::string ReadWordList(const std::string& path, AcceptedWords& words) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? "" : CannotRead(path, platform::SystemReason(errno));
  }
  // Checked before opening, as opening a pipe for reading would wait for a writer.
  if (!S_ISREG(status.st_mode)) {
    return CannotRead(path, S_ISDIR(status.st_mode) ? "on kansio" : "ei ole tavallinen tiedosto");
  }
  // Read with the system's calls: the library's file streams would bring their locales into
  // every run's program text.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotRead(path, platform::SystemReason(errno));
  std::string line;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal broke the read off before it gave anything, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, because close may change errno. Words added before the failure stay in words.
      const int error = errno;
      ::close(fd);
      return CannotRead(path, platform::SystemReason(error));
    }
    if (got == 0) break;
    for (const char c : std::string_view(buffer, static_cast<std::size_t>(got))) {
      // The line lives on between reads, so a word cut by the end of the buffer is put together
      // again.
      if (c != '\n') {
        line += c;
        continue;
      }
      words.Add(line);
      line.clear();
    }
  }
  ::close(fd);
  if (!line.empty()) words.Add(line);  // a last line without its line end
  return "";
}

std::string AddToWordList(const std::string& path, std::string_view utf8_word) {
  const auto cannot = [&path](int error) {
    return "sanalistaan " + path + " ei voi kirjoittaa: " + platform::CreateReason(error);
  };
  if (const std::string folder = platform::FolderOf(path); folder != ".") {
    std::string failed;
    if (const int error = platform::MakeFolders(folder, 0777, failed); error != 0) {
      return cannot(error);
    }
  }
  // O_APPEND puts the write at the end of the file as it is then; reading is needed as well, for
  // the look at the last byte.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return cannot(errno);
  // A list whose last line has no line end gets one first.
  std::string line;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_size > 0) {
    // Starts as a line end, so a failed read of the last byte adds none.
    char last = '\n';
    if (::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n') line += '\n';
  }
  line += std::string(Trimmed(utf8_word)) + "\n";
  const int error = platform::WriteAll(fd, line);
  // Some file systems report a failed write only at close, so its error counts too; an error from
  // the write itself goes first.
  const int closed = ::close(fd) == 0 ? 0 : errno;
  if (error != 0 || closed != 0) return cannot(error != 0 ? error : closed);
  return "";
}

}  // namespace vorkel
