/*
 * Creates files under fresh names and gives finished ones their final name by rename or link, so a
 * target's contents are not written in place. The two checks try a folder by making and deleting a
 * probe with CreateOwnFile. PlaceOver looks at the target again, because an earlier CheckTarget
 * may be out of date by then.
 */
#include "platform/own_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/system_reason.h"

namespace vorkel::platform {
namespace {

constexpr mode_t kFileMode = 0644;

// "" for a missing path or a regular file, otherwise why a file must not be put there.
std::string WhyNotReplaced(const std::string& path) {
  struct stat status {};
  // lstat judges a link itself, so even a link to nowhere counts as present and is refused.
  if (lstat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? "" : path + ": " + SystemReason(errno);
  }
  if (S_ISREG(status.st_mode)) return "";
  return path + ": " + NotRegularReason(status.st_mode);
}

}  // namespace

std::string NotRegularReason(unsigned mode) {
  if (S_ISDIR(mode)) return "on kansio";
  if (S_ISLNK(mode)) return "on symbolinen linkki; anna tavallisen tiedoston polku";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "on laite eikä tavallinen tiedosto";
  return "ei ole tavallinen tiedosto";
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "/b" needs its own case, as the cut at 0 would give an empty folder; "a/b" gives "a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

int CreateOwnFile(const std::string& folder, std::string& path, std::string& reason) {
  path = folder + "/.vorkel-XXXXXX";
  // mkostemp creates with O_EXCL: nothing already at the name, a link neither, is opened.
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = CreateReason(errno);
    return -1;
  }
  // mkostemp creates with mode 0600; fchmod widens it to 0644 regardless of the umask.
  fchmod(fd, kFileMode);
  return fd;
}

int CreateExactly(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
}

int MakeFolders(const std::string& folder, unsigned mode, std::string& failed) {
  // The search starts at 1 to skip a leading slash: "/a/b" makes "/a", then "/a/b" when no slash
  // is left.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
      failed = part;
      return errno;
    }
    if (slash == std::string::npos) return 0;
  }
}

std::string CheckFolder(const std::string& folder) {
  struct stat status {};
  // Unlike the target check, stat follows links, so a link to a folder is accepted.
  if (stat(folder.c_str(), &status) != 0) {
    return folder + ": " + (errno == ENOENT ? "kansiota ei ole" : SystemReason(errno));
  }
  if (!S_ISDIR(status.st_mode)) return folder + ": ei ole kansio";
  std::string probe;
  std::string reason;
  const int fd = CreateOwnFile(folder, probe, reason);
  if (fd < 0) return folder + ": " + reason;
  close(fd);
  unlink(probe.c_str());
  return "";
}

std::string CheckTarget(const std::string& path) {
  if (std::string reason = WhyNotReplaced(path); !reason.empty()) return reason;
  std::string probe;
  std::string reason;
  const int fd = CreateOwnFile(FolderOf(path), probe, reason);
  if (fd < 0) return path + ": " + reason;
  close(fd);
  unlink(probe.c_str());
  return "";
}

int PlaceNew(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two mean the exclusive rename is unsupported; other errors, EEXIST among them, are
  // final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the exclusive rename: a new link is as exclusive, then the old goes.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  // Only after link succeeds, so the contents have a name throughout.
  unlink(from.c_str());
  return 0;
}

std::string PlaceOver(const std::string& from, const std::string& to) {
  if (std::string reason = WhyNotReplaced(to); !reason.empty()) return reason;
  // Within one file system the name changes in one step: whoever opens it gets the old file or the
  // new.
  if (rename(from.c_str(), to.c_str()) != 0) return to + ": " + SystemReason(errno);
  return "";
}

}  // namespace vorkel::platform
