// Reading the current directory into a file list: the drives entry, the sub-directories and,
// for the load screen, the picture and caption files.
#pragma once

#include <string>
#include <vector>

#include "files/file_list.h"
#include "platform/directory_search.h"

namespace quelm {

// Entry 0 the drives entry of `drive`, then ".." (outside a drive's root folder) and the
// sub-directories, sorted by their texts, while fewer than `limit` entries are used. The
// plain files found are left in `files`. Returns the number of entries used.
int listDirectories(FileList& list, int drive, int limit, std::vector<platform::FoundEntry>& files);

// Whether a name ends in one of the load screen's extensions (".BMP", ".TIF", ".PCX", ".JPG",
// ".TGA", ".CMP", ".TXT", ".PCD", ".PNG").
bool hasLoadExtension(const std::string& name);

// Whether a file belongs in the load list: its 8.3 name ends in one of the load screen's
// extensions, or its real name in one that 8.3 names cut short (".jpeg", ".webp", in any case).
bool isLoadFile(const std::string& shortName, const std::string& name);

}  // namespace quelm
