#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// Conversion of whole tables between the binary table file, JSON and the TSV source format.
// Records are always read and written by the row classes themselves; the layout only names
// the fields for the text forms.
namespace tabletool {

using Rows = std::vector<std::unique_ptr<IExcelBean>>;

// Reads a table file. False (with a message) when the data ends inside the count or a record.
// Bytes after the last record are reported in `warning`.
bool readTable(const RowLayout& layout, const std::vector<unsigned char>& bytes, Rows& rows,
               std::string& error, std::string& warning);
// The table file bytes of these rows.
std::vector<unsigned char> writeTable(const Rows& rows);

// A JSON array of objects keyed by field name, in record order; text lists as arrays of texts.
// False (with a message naming the row and field) when a real is not finite (JSON has no form for
// it) or a text is not valid UTF-8 or holds a zero byte (a build would refuse it).
bool rowsToJson(const RowLayout& layout, const Rows& rows, std::string& json, std::string& error);
// The same, empty when the rows cannot be written as JSON.
std::string rowsToJson(const RowLayout& layout, const Rows& rows);
bool rowsFromJson(const RowLayout& layout, const std::string& json, Rows& rows, std::string& error);
// UTF-8 TSV: "#" lines are comments, the first other line names the fields in record order, integers
// are decimal, a text list joins its texts with "|" (an empty cell is an empty list).
bool rowsFromTsv(const RowLayout& layout, const std::string& tsv, Rows& rows, std::string& error);

// The row class of a table file or source: the explicit class when one is given; otherwise the
// table name of the file (a ".res" by the store's table-name rule, a source by its base name
// without extension), taken as QuestionTemplate when a subject table beside the file lists it
// as a question bank. Null (with a message) when no row class fits.
const RowLayout* resolveLayout(const std::string& path, const std::string& explicitClass, std::string& error);

}  // namespace tabletool
