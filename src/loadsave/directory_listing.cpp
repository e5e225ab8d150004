/*
 * Fills a file list from the current directory and decides which names the load screen accepts.
 * listDirectories writes the drives entry and folders and hands back the plain files, which
 * ReadLoadList filters and appends.
 */
#include "loadsave/directory_listing.h"

#include <cctype>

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
    if (!f.directory)
      files.push_back(f);
    else if (used < limit)
      setEntry(list, used++, directoryEntry(f.shortName), f.name);
  }
  // Sorting starts at 1 to keep the drives entry first.
  sortEntries(list, 1, used);
  return used;
}

bool hasLoadExtension(const std::string& name) {
  static const char* const kLoadExtensions[] = {".BMP", ".TIF", ".PCX", ".JPG", ".TGA", ".CMP", ".TXT", ".PCD", ".PNG"};
  if (name.size() < 4) return false;
  const std::string last = name.substr(name.size() - 4);
  for (const char* e : kLoadExtensions)
    if (last == e) return true;
  return false;
}

bool isLoadFile(const std::string& shortName, const std::string& name) {
  // This comparison is case-sensitive and expects capitals; only the real name below is lowered
  // first. A "photo.jpeg" whose short name ends in ".JPE" is accepted by its real name.
  if (hasLoadExtension(shortName)) return true;
  if (name.size() < 5) return false;
  std::string last = name.substr(name.size() - 5);
  for (char& c : last) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return last == ".jpeg" || last == ".webp";
}

}  // namespace quelm
