#pragma once

#include <string>
#include <vector>

// The sheets each UI description file needs loaded before it is parsed, as the pack lists them
// ("uicheck.tsv" beside the description files, the list the pack check holds the files to).
namespace uisheets {

// The sheets of the description file (a path below 960_640/), in the list's order; none for a
// file the list does not name or when the pack has no list.
std::vector<std::string> of(const std::string& file);
// The same, joined by ":" as ResourceManager::loadTmpPlistFile takes them ("" for none).
std::string joined(const std::string& file);

// The list read from a text in the list's form: FILE<TAB>SHEETS<TAB>..., "#" and blank lines
// skipped, "-" for no sheets. Exposed for the tests.
std::vector<std::string> parse(const std::string& text, const std::string& file);

}  // namespace uisheets
