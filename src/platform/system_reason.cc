/*
 * Turns errno values into Finnish texts by searching small tables from the top. CreateReason looks
 * in its own table first and hands what it lacks to SystemReason, whose last resort is the bare
 * number.
 */
#include "platform/system_reason.h"

#include <cerrno>
#include <string_view>

namespace vorkel::platform {
namespace {

struct Reason {
  int error;
  std::string_view text;
};

// The failures a user meets with paths, pipes and disks.
constexpr Reason kReasons[] = {
    {ENOENT, "ei ole olemassa"},
    {EACCES, "ei käyttöoikeutta"},
    {EPERM, "ei käyttöoikeutta"},
    {ENOTDIR, "polun osa ei ole kansio"},
    {EISDIR, "on kansio"},
    {EEXIST, "on jo olemassa"},
    {ENAMETOOLONG, "nimi on liian pitkä"},
    {ELOOP, "liian monta symbolista linkkiä"},
    {EROFS, "tiedostojärjestelmään ei voi kirjoittaa"},
    {ENOSPC, "levy on täynnä"},
    {EDQUOT, "levykiintiö on täynnä"},
    {EFBIG, "tiedosto on liian suuri"},
    {EIO, "laitteen siirtovirhe"},
    {ENXIO, "laitetta ei ole tai putkella ei ole lukijaa"},
    {EPIPE, "lukija sulki putken"},
    {EAGAIN, "vastaanottaja ei ole valmis"},
    {ETXTBSY, "tiedosto on käytössä"},
    {EMFILE, "liian monta avointa tiedostoa"},
    {ENFILE, "liian monta avointa tiedostoa"},
    {ENOMEM, "muisti ei riitä"},
    {EINVAL, "virheellinen arvo"},
};

// Holds just the errors that read differently when creating a file: ENOENT becomes "kansiota ei
// ole" instead of "ei ole olemassa".
constexpr Reason kCreateReasons[] = {
    {ENOENT, "kansiota ei ole"},
    {EACCES, "ei kirjoitusoikeutta"},
    {EPERM, "ei kirjoitusoikeutta"},
    {ENXIO, "putkella ei ole lukijaa"},
};

}  // namespace

std::string SystemReason(int error) {
  // Zero means no error was recorded, so it gets its own text rather than a number.
  if (error == 0) return "syy ei tiedossa";
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return std::string(reason.text);
  }
  return "järjestelmävirhe " + std::to_string(error);
}

std::string CreateReason(int error) {
  for (const Reason& reason : kCreateReasons) {
    if (reason.error == error) return std::string(reason.text);
  }
  // ENOSPC, for example, is not in the table above and comes back as "levy on täynnä".
  return SystemReason(error);
}

}  // namespace vorkel::platform
