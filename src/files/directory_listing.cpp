/*
 * Splits one search of the current directory: directories become list entries behind the drives
 * entry, while files are handed back for the caller to deal with.
 */
#include "files/directory_listing.h"

#include "platform/dos_drives.h"

namespace quelm {

int listDirectories(FileList& list, int drive, int limit, std::vector<platform::FoundEntry>& files) {
  std::vector<platform::FoundEntry> found;
  platform::searchCurrentDirectory(found);  // a directory that cannot be read lists nothing
  setEntry(list, 0, drivesEntry(drive));
  int used = 1;
  if (!platform::atDriveRoot() && used < limit) setEntry(list, used++, directoryEntry(".."), "..");
  files.clear();
  for (const platform::FoundEntry& f : found) {
    // limit caps the list entries only: directories beyond it are left out, but files are
    // collected regardless.
    if (!f.directory)
      files.push_back(f);
    else if (used < limit)
      setEntry(list, used++, directoryEntry(f.shortName), f.name);
  }
  // Starting at 1 keeps the drives entry on top; ".." is sorted along with the other directories.
  sortEntries(list, 1, used);
  return used;
}

bool hasLoadExtension(const std::string& name) {
  static const char* const kLoadExtensions[] = {".BMP", ".TIF", ".PCX", ".JPG", ".TGA", ".CMP", ".TXT", ".PCD", ".PNG"};
  if (name.size() < 4) return false;
  // The comparison is case-sensitive and needs the dot in fourth place from the end: "A.BMP"
  // matches, "a.bmp" does not.
  const std::string last = name.substr(name.size() - 4);
  for (const char* e : kLoadExtensions)
    if (last == e) return true;
  return false;
}

}  // namespace quelm
