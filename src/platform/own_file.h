#pragma once
// Files a companion writes whole and then puts in place. Each is created new with O_EXCL, under a
// name nobody else picked (or an exact free name), so a link or a device planted at a name it uses
// is never followed or replaced; the target is replaced only when it is missing or a regular
// file. Reasons are in Finnish, after the path they concern.
#include <string>

namespace vorkel::platform {

// Why a file of the given mode (of lstat) is not a regular one: "on kansio", "on symbolinen linkki;
// ...", "on laite eikä tavallinen tiedosto", "ei ole tavallinen tiedosto".
std::string NotRegularReason(unsigned mode);

// The folder a file at path stands in ("." for a bare name).
std::string FolderOf(const std::string& path);
// Makes each missing folder on the way to folder, from the top down, with mode (less the umask);
// one already there is left as it is. 0, or the errno with the folder that failed in failed.
int MakeFolders(const std::string& folder, unsigned mode, std::string& failed);

// Why path cannot take a file put in place there, or "": it must be missing or a regular file,
// and its folder must take a new file (a file is made and removed there to see).
std::string CheckTarget(const std::string& path);
// Why folder cannot take new files, or "": it must be a folder ("ei ole kansio" for anything
// else) where a file can be made.
std::string CheckFolder(const std::string& folder);

// A new empty file in folder, open for writing; its path in path. -1 with the reason in reason.
int CreateOwnFile(const std::string& folder, std::string& path, std::string& reason);
// Creates exactly path, never through a link and never over anything there; -1 with errno set.
int CreateExactly(const std::string& path);

// Renames from to to when nothing at all stands at to (a link to nowhere neither); 0, or the errno
// (EEXIST when the name is taken).
int PlaceNew(const std::string& from, const std::string& to);
// Renames from over to when to is missing or a regular file; "" or why not (from is then left).
std::string PlaceOver(const std::string& from, const std::string& to);

}  // namespace vorkel::platform
