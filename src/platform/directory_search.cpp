/*
 * Lists the current directory and gives each entry a distinct 8.3 name. Each real name is split at
 * its last dot and cleaned, with a note of whether anything but case was lost. Names that survived
 * whole are placed first, and the rest get numbered tails that avoid the names already used.
 */
#include "platform/directory_search.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>

namespace quelm::platform {

namespace fs = std::filesystem;

namespace {

// strchr also matches the terminating zero, hence the separate test for it.
bool dosNameChar(unsigned char c) { return std::isalnum(c) || (c != 0 && std::strchr("!#$%&'()-@^_`{}~", c)); }

struct Split {
  std::string base, extension;
  bool fits = true;  // nothing but the case changed
};

// Upper case; blanks and dots dropped, other characters DOS names cannot hold become "_".
std::string cleaned(const std::string& part, bool& fits) {
  std::string out;
  for (unsigned char c : part) {
    if (c == ' ' || c == '.')
      fits = false;
    else if (!dosNameChar(c))
      fits = false, out += '_';
    else
      out += static_cast<char>(std::toupper(c));
  }
  return out;
}

Split split(const std::string& name) {
  Split s;
  const std::size_t dot = name.rfind('.');
  // A dot in first place does not start an extension.
  const bool hasExtension = dot != std::string::npos && dot > 0;
  s.base = cleaned(hasExtension ? name.substr(0, dot) : name, s.fits);
  s.extension = hasExtension ? cleaned(name.substr(dot + 1), s.fits) : std::string();
  // Tested before the extension is cut to three characters, or a longer one would pass as fitting.
  // "archive.tar.gz" becomes base "ARCHIVETAR" and extension "GZ", and does not fit because the
  // base lost a dot and is too long.
  if (s.base.empty() || s.base.size() > 8 || s.extension.size() > 3 || (hasExtension && s.extension.empty()))
    s.fits = false;
  s.extension.resize(std::min<std::size_t>(s.extension.size(), 3));
  return s;
}

std::string joined(const std::string& base, const std::string& extension) {
  return extension.empty() ? base : base + "." + extension;
}

}  // namespace

std::vector<std::string> shortNames(const std::vector<std::string>& names) {
  std::vector<std::string> result(names.size());
  std::vector<Split> parts;
  std::set<std::string> used;
  for (const std::string& name : names) parts.push_back(split(name));
  // Of two names that differ only in case, the first takes the plain form and the other stays
  // empty for the numbering below: "README.TXT", then "README~1.TXT".
  for (std::size_t i = 0; i < names.size(); ++i)
    if (parts[i].fits && used.insert(joined(parts[i].base, parts[i].extension)).second)
      result[i] = joined(parts[i].base, parts[i].extension);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!result[i].empty()) continue;
    for (int n = 1; result[i].empty(); ++n) {
      const std::string tail = "~" + std::to_string(n);
      // The base gives way as the tail grows: "ARCHIVETAR" yields "ARCHIV~1", and at ten
      // "ARCHI~10".
      const std::string base = parts[i].base.substr(0, 8 - tail.size()) + tail;
      if (used.insert(joined(base, parts[i].extension)).second) result[i] = joined(base, parts[i].extension);
    }
  }
  return result;
}

bool searchCurrentDirectory(std::vector<FoundEntry>& found) {
  std::error_code ec;
  fs::directory_iterator it(".", ec), end;
  std::vector<FoundEntry> entries;
  bool complete = !ec;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    // Follows symbolic links, so a link is listed as what it points to.
    const fs::file_status status = it->status(typeError);
    if (typeError) continue;
    if (fs::is_directory(status))
      entries.push_back({name, {}, true});
    else if (fs::is_regular_file(status))
      entries.push_back({name, {}, false});
  }
  if (ec) complete = false;
  // The numbering depends on the order, and the file system promises none; sorting gives the same
  // set of names the same short forms each time.
  std::sort(entries.begin(), entries.end(), [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
  std::vector<std::string> names;
  for (const FoundEntry& e : entries) names.push_back(e.name);
  const std::vector<std::string> shorts = shortNames(names);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].shortName = shorts[i];
  found.insert(found.end(), entries.begin(), entries.end());
  return complete;
}

}  // namespace quelm::platform
