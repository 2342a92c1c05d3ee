/*
 * Turns the errno value of a failed open or write into a Finnish phrase through one table searched
 * from the top. The texts are literals, and the caller gets its own copy as a string.
 */
#include "platform/system_reasons.h"

#include <cerrno>
#include <string_view>

namespace vorkel::platform {
namespace {

struct Reason {
  int system_error;
  std::string_view text;
};

constexpr Reason kReasons[] = {
    {ENOENT, "kansiota ei ole"},
    {ENOTDIR, "polun osa ei ole kansio"},
    {EISDIR, "on kansio"},
    {EACCES, "ei kirjoitusoikeutta"},
    {EPERM, "ei kirjoitusoikeutta"},
    {EROFS, "tiedostojärjestelmä on vain luettava"},
    {ENOSPC, "levy on täynnä"},
    {EDQUOT, "levykiintiö on täynnä"},
    {EFBIG, "tiedosto on liian suuri"},
    {EIO, "laitteen siirtovirhe"},
    {ENAMETOOLONG, "nimi on liian pitkä"},
    {ELOOP, "liikaa symbolisia linkkejä"},
    {ENXIO, "putkella ei ole lukijaa"},
    {EPIPE, "lukija sulki putken"},
    {EAGAIN, "vastaanottaja ei ota tavuja vastaan"},
    {ETXTBSY, "tiedosto on käytössä"},
    {EMFILE, "liian monta avointa tiedostoa"},
    {ENFILE, "liian monta avointa tiedostoa"},
};

}  // namespace

std::string ReasonOf(int system_error) {
  // Caught before the search, so a missing error number isn't reported as system error 0.
  if (system_error == 0) return "syy ei tiedossa";
  for (const Reason& reason : kReasons) {
    if (reason.system_error == system_error) return std::string(reason.text);
  }
  // Codes without an entry, such as EINVAL, still give a message that can be looked up by its
  // number.
  return "järjestelmän virhe " + std::to_string(system_error);
}

}  // namespace vorkel::platform
