#pragma once
// The words an author accepts though no dictionary knows them: two plain UTF-8 lists of one word a
// line, one beside the phrase file (NAME.sanat for NAME.Fzk), which travels with it, and the
// author's own ($XDG_CONFIG_HOME/vorkel/sanat.txt). The spelling check passes over them.
#include <set>
#include <string>
#include <string_view>

namespace vorkel {

class AcceptedWords {
 public:
  // A word of a list, in UTF-8; one with a character that code page 437 lacks never stands in a
  // phrase file and is left out.
  void Add(std::string_view utf8_word);
  // Whether a word of a phrase file (code page 437) is accepted: as listed, or a listed word in
  // lower case written with capitals ("Tarvakki", "TARVAKKI" for "tarvakki").
  bool Accepts(std::string_view word) const;

 private:
  std::set<std::string, std::less<>> words_;  // code page 437
};

// The list beside a phrase file: its path with the last extension replaced by ".sanat".
std::string WordListBeside(std::string_view phrase_path);
// The author's own list under $XDG_CONFIG_HOME, else under ~/.config; "" when neither is set.
std::string OwnWordList();

// Adds the words of the list at path. A list that does not exist is empty; for one that cannot be
// read, the reason in Finnish (UTF-8), else "".
std::string ReadWordList(const std::string& path, AcceptedWords& words);
// Writes word as a line at the end of the list at path, making the list and its folders when
// they are missing; the reason in Finnish when it cannot, else "".
std::string AddToWordList(const std::string& path, std::string_view utf8_word);

}  // namespace vorkel
