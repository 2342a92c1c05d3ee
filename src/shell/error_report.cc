/*
 * Builds the Finnish texts for phrase file failures and writes error lines to the stream the
 * caller passes in.
 */
#include "shell/error_report.h"

#include "platform/system_reason.h"
#include "text/short_string.h"

namespace vorkel {

void Report(std::string_view subject, std::string_view reason, std::FILE* errors) {
  // A string_view need not end in a null byte, so the precision bounds each read; printf takes it
  // as an int.
  std::fprintf(errors, "vorkel: %.*s: %.*s\n", static_cast<int>(subject.size()), subject.data(),
               static_cast<int>(reason.size()), reason.data());
}

std::string UnreadablePhraseFile(std::string_view reason) {
  return "lausetiedostoa ei voi lukea: " + std::string(reason);
}

std::string LongPhraseFileName() {
  // The number comes from the string capacity, so the text follows it.
  return "lausetiedoston nimi on liian pitkä (enintään " +
         std::to_string(platform::ShortString::kCapacity) + " tavua)";
}

std::string ReadFailureReason(int system_error) {
  return system_error != 0 ? platform::SystemReason(system_error) : "ei ole tavallinen tiedosto";
}

}  // namespace vorkel
