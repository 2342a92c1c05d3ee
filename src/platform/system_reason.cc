#include "platform/system_reason.h"

#include <cerrno>

namespace vorkel::platform {
namespace {

struct Reason {
  int error;
  const char* text;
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
    {EROFS, "levy on vain luettava"},
    {ENOSPC, "levy on täynnä"},
    {EDQUOT, "levykiintiö on täynnä"},
    {EIO, "laitteen lukuvirhe tai kirjoitusvirhe"},
    {ENXIO, "laitetta ei ole tai putkella ei ole lukijaa"},
    {EPIPE, "putken lukija on poistunut"},
    {EMFILE, "liian monta avointa tiedostoa"},
    {ENFILE, "liian monta avointa tiedostoa"},
    {ENOMEM, "muisti ei riitä"},
    {EINVAL, "virheellinen arvo"},
};

}  // namespace

std::string SystemReason(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return reason.text;
  }
  return "järjestelmävirhe " + std::to_string(error);
}

}  // namespace vorkel::platform
