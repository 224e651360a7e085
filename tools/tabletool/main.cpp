// tabletool: converts game data tables between the binary table files and readable sources.
//   tabletool dump FILE.res [--class NAME]           prints the rows as a JSON array
//   tabletool build SRC -o FILE.res [--class NAME]   builds a table file from JSON or TSV
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "TableCodec.h"
#include "data/IExcelBean.h"
#include "data/RowLayout.h"

namespace {

int usage() {
    std::cerr << "usage: tabletool dump FILE.res [--class NAME]\n"
                 "       tabletool build SRC(.json|.tsv) -o FILE.res [--class NAME]\n";
    return 2;
}

// Binary mode keeps the bytes as stored, which table files need; text sources therefore keep any
// "\r" of their line ends. An empty file counts as a success with empty `out`.
bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The extension decides first and is compared case-sensitively; for other names, "SRC.JSON"
// included, the first character past the blanks decides. A "[" there means JSON, as rows are
// written as an array; an empty or blank text goes to the TSV reader.
bool looksLikeJson(const std::string& path, const std::string& text) {
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0)
        return true;
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".tsv") == 0)
        return false;
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '[';
}

// Written beside the target and renamed into place, so a failed build leaves no output file.
bool writeAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
    // The suffix keeps the temporary in the target's own directory, so the rename does not have to
    // cross file systems.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
        // seen by the test below.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage();
    const std::string command = args[0];
    std::string input, output, className;
    for (size_t i = 1; i < args.size(); ++i) {
        // An option in last place has no value, fails the bounds test and, as it starts with "-",
        // ends in usage(). A repeated option keeps its last value; a second input is refused.
        if (args[i] == "--class" && i + 1 < args.size()) {
            className = args[++i];
        } else if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (input.empty() && (args[i].empty() || args[i][0] != '-')) {
            input = args[i];
        } else {
            return usage();
        }
    }
    // The last comparison pairs command and output: "build" without -o gives true == true and
    // "dump" with -o gives false == false, and both are refused.
    if (input.empty() || (command != "dump" && command != "build") ||
        (command == "build") == output.empty()) {
        return usage();
    }

    std::string error;
    const RowLayout* layout = tabletool::resolveLayout(input, className, error);
    if (!layout) {
        std::cerr << "tabletool: " << input << ": " << error << "\n";
        return 1;
    }
    std::string content;
    if (!readWhole(input, content)) {
        std::cerr << "tabletool: " << input << ": cannot be read\n";
        return 1;
    }

    tabletool::Rows rows;
    if (command == "dump") {
        std::string warning;
        if (!tabletool::readTable(*layout, std::vector<unsigned char>(content.begin(), content.end()), rows,
                                  error, warning)) {
            std::cerr << "tabletool: " << input << ": " << error << "\n";
            return 1;
        }
        if (!warning.empty())
            std::cerr << "tabletool: " << input << ": warning: " << warning << "\n";
        std::string json;
        // The whole text is made before anything is printed, so a row that cannot be written
        // leaves stdout empty.
        if (!tabletool::rowsToJson(*layout, rows, json, error)) {
            std::cerr << "tabletool: " << input << ": " << error << "\n";
            return 1;
        }
        std::cout << json;
        return std::cout ? 0 : 1;
    }

    const bool ok = looksLikeJson(input, content) ? tabletool::rowsFromJson(*layout, content, rows, error)
                                                  : tabletool::rowsFromTsv(*layout, content, rows, error);
    if (!ok) {
        std::cerr << "tabletool: " << input << ": " << error << "\n";
        return 1;
    }
    // The source is fully parsed by now, so a bad one returns above without touching the output
    // path.
    if (!writeAtomically(output, tabletool::writeTable(rows))) {
        std::cerr << "tabletool: " << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
