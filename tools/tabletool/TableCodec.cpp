/*
 * Converts game tables between the packed binary form, JSON and tab-separated text, with rows held
 * as bean objects in between. A RowLayout drives the text conversions: it creates empty rows and
 * gives access to their fields in record order, while the beans read and write their own binary
 * form. The readers from JSON and text enforce the limits of the binary format, and the JSON
 * writer refuses what those readers would refuse. resolveLayout chooses the layout for a file, if
 * need be by reading a subject table near it.
 */
#include "TableCodec.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "app/ByteBuffer.h"
#include "data/DateTemplate.h"
#include "data/IExcelBean.h"
#include "data/RowLayout.h"
#include "data/XueKeTemplate.h"

namespace tabletool {
namespace {

// These are the largest values of an unsigned, a signed and again an unsigned 16-bit number. The
// error messages below spell the limits out as digits, so a change here must be made there too.
const size_t kMaxTextBytes = 65535;
const size_t kMaxListTexts = 32767;
const size_t kMaxRows = 65535;

// Decodes each character so that it can refuse more than broken byte patterns: zero bytes,
// encodings longer than needed, surrogates and values above 0x10FFFF. For example, C3 A9 gives 3,
// then (3 << 6) | 0x29 = 0xE9, which is accepted; C0 80 decodes to 0 in two bytes and is refused.
bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra;
        unsigned cp;
        if (c < 0x80) {
            if (c == 0)
                return false;
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // Reached for a continuation byte with no lead byte before it, and for lead bytes of
            // F8 and above.
            return false;
        }
        // The last continuation byte would be at i + extra, so this refuses a character cut off by
        // the end of the text and keeps the loop below within bounds.
        if (i + extra >= s.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// Checks what the table format can carry, so that a built file reads back as it was given.
bool checkText(const std::string& text, std::string& problem) {
    // The limit counts bytes, not characters, so a text of three-byte characters reaches it at
    // 21845 of them.
    if (text.size() > kMaxTextBytes) {
        problem = "text of " + std::to_string(text.size()) + " bytes is longer than 65535 bytes";
        return false;
    }
    if (!validUtf8(text)) {
        problem = "text is not valid UTF-8 (or holds a zero byte)";
        return false;
    }
    return true;
}

// Applies the text check to each entry as well; problem is set only on failure, and rowsFromTsv
// relies on that by testing the message instead of the result.
bool checkList(const std::vector<std::string>& list, std::string& problem) {
    if (list.size() > kMaxListTexts) {
        problem = "text list of " + std::to_string(list.size()) + " texts is longer than 32767 texts";
        return false;
    }
    for (const std::string& text : list) {
        if (!checkText(text, problem))
            return false;
    }
    return true;
}

// Accepts an optional minus and decimal digits only; a plus sign, blanks or a lone "-" are
// refused, while leading zeros are allowed. The output is written only on success.
bool parseInteger(const std::string& cell, int& out) {
    if (cell.empty())
        return false;
    size_t i = cell[0] == '-' ? 1 : 0;
    if (i == cell.size())
        return false;
    long long value = 0;
    for (; i < cell.size(); ++i) {
        if (cell[i] < '0' || cell[i] > '9')
            return false;
        value = value * 10 + (cell[i] - '0');
        // Stopping one above INT_MAX keeps the sum from overflowing on long digit strings, yet
        // lets 2147483648 through so that "-2147483648" can be read. The range test after the sign
        // refuses the same digits without a minus.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (cell[0] == '-')
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool parseReal(const std::string& cell, double& out) {
    if (cell.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would otherwise make
    // a good number fail. The end test then refuses cells with anything after the number.
    errno = 0;
    out = std::strtod(cell.c_str(), &end);
    // "nan" and "inf" parse, but JSON cannot carry them, so such a table could not be dumped.
    return errno == 0 && end == cell.c_str() + cell.size() && std::isfinite(out);
}

// Always returns at least one piece and keeps empty ones: "a||b" gives "a", "" and "b", and an
// empty text gives one empty piece. Callers that want nothing for empty text must test for it
// first.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Field names in record order, joined by tabs. rowsFromTsv compares this with the header line as a
// whole, so a reordered or renamed column is refused.
std::string headerOf(const RowLayout& layout) {
    std::string header;
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        if (i)
            header += '\t';
        header += layout.fields[i].name;
    }
    return header;
}

// A false result means that the file could not be opened; bankNamesIn uses this to try the next
// form of the table.
bool readFileBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly: "data/A.res" gives
// "data/". A bare file name gives an empty folder, which then means the current directory.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test must come first, because the unsigned subtraction would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Question-bank names listed by a subject table in `folder`, compiled or as source.
std::vector<std::string> bankNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    const RowLayout& subjects = XueKeTemplate::layout();
    Rows rows;
    std::string bytes, error, warning;
    // The compiled table takes precedence, and the source is read only when the compiled one
    // cannot be opened. Errors are dropped on purpose of the lookup alone: no table gives no
    // names, and a table that fails part way still gives the names of the rows before the failure.
    if (readFileBytes(folder + "XueKeTemplate.res", bytes)) {
        readTable(subjects, std::vector<unsigned char>(bytes.begin(), bytes.end()), rows, error, warning);
    } else if (readFileBytes(folder + "XueKeTemplate.tsv", bytes)) {
        rowsFromTsv(subjects, bytes, rows, error);
    }
    // The cast relies on these rows having been created by the layout of XueKeTemplate.
    for (const auto& row : rows) names.push_back(static_cast<XueKeTemplate*>(row.get())->bankName);
    return names;
}

}  // namespace

// Reads a 16-bit record count and then that many records, each by its bean's own read. On failure
// rows still holds the records completed before it, so callers must look at the result and not at
// the row count.
bool readTable(const RowLayout& layout, const std::vector<unsigned char>& bytes, Rows& rows,
               std::string& error, std::string& warning) {
    rows.clear();
    warning.clear();
    ByteBuffer buffer(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), true);
    // The cast keeps the count unsigned: a short of -1 becomes 65535 rows instead of a loop that
    // never runs.
    const int count = static_cast<unsigned short>(buffer.readShort());
    if (buffer.hasFailed()) {
        error = "file of " + std::to_string(bytes.size()) + " bytes has no record count";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<IExcelBean> row(layout.create());
        row->read(&buffer);
        // The failure flag is tested once per record, after the whole bean has been read. The
        // incomplete row is then freed by its unique_ptr and never reaches rows.
        if (buffer.hasFailed()) {
            error = "data ends inside record " + std::to_string(i + 1) + " of " + std::to_string(count) +
                    " (" + layout.className + ")";
            return false;
        }
        rows.push_back(std::move(row));
    }
    // Left-over bytes give a warning, not an error: with 20 bytes and a read position of 18 the
    // table is returned and the message speaks of 2 bytes.
    if (buffer.readPos < static_cast<int>(bytes.size())) {
        warning = std::to_string(bytes.size() - buffer.readPos) +
                  " bytes after the last record are not part of the table";
    }
    return true;
}

// Writes the count first, as readTable expects. It checks no limits itself: the caller must pass
// at most 65535 rows, since 65536 would be stored as a count of 0. rowsFromJson and rowsFromTsv
// keep to that limit.
std::vector<unsigned char> writeTable(const Rows& rows) {
    ByteBuffer* buffer = new ByteBuffer();
    buffer->putShort(static_cast<unsigned short>(rows.size()));
    // write gets the address of the pointer and could therefore exchange the buffer, so the code
    // below goes through the variable again; no copy of the pointer should be kept across this
    // loop.
    for (const auto& row : rows) row->write(&buffer);
    std::vector<unsigned char> bytes(buffer->buffer, buffer->buffer + buffer->length);
    delete buffer;
    return bytes;
}

// Writes an array with one object per row, its keys in layout order. The output is assigned only
// at the end, so after a failure json is empty and error names the row, counted from 1, and the
// field.
bool rowsToJson(const RowLayout& layout, const Rows& rows, std::string& json, std::string& error) {
    json.clear();
    rapidjson::StringBuffer out;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(out);
    writer.SetIndent(' ', 2);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writer.StartArray();
    size_t number = 0;
    for (const auto& row : rows) {
        ++number;
        writer.StartObject();
        for (const RowField& field : layout.fields) {
            // What build would refuse is refused here, so that every dump builds back.
            std::string problem;
            if ((field.kind == FieldKind::Text && !checkText(field.text(row.get()), problem)) ||
                (field.kind == FieldKind::TextList && !checkList(field.textList(row.get()), problem))) {
                error = "row " + std::to_string(number) + ", field \"" + field.name + "\": " + problem;
                return false;
            }
            writer.Key(field.name);
            switch (field.kind) {
                case FieldKind::Text: {
                    const std::string& text = field.text(row.get());
                    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
                    break;
                }
                case FieldKind::Integer:
                    writer.Int(field.integer(row.get()));
                    break;
                case FieldKind::Real:
                    // rapidjson's writer refuses NaN and infinity by default, which would leave a
                    // key without a value, so the case is caught before the call.
                    if (!std::isfinite(field.real(row.get()))) {
                        error = "row " + std::to_string(number) + ", field \"" + field.name +
                                "\": a real that is not a finite number has no JSON form";
                        return false;
                    }
                    writer.Double(field.real(row.get()));
                    break;
                case FieldKind::TextList:
                    writer.StartArray();
                    for (const std::string& text : field.textList(row.get())) {
                        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
                    }
                    writer.EndArray();
                    break;
            }
        }
        writer.EndObject();
    }
    writer.EndArray();
    json.assign(out.GetString(), out.GetSize());
    json += "\n";
    return true;
}

// Drops the error message: a table that cannot be dumped gives an empty string, while an empty
// table still gives an array.
std::string rowsToJson(const RowLayout& layout, const Rows& rows) {
    std::string json, error;
    rowsToJson(layout, rows, json, error);
    return json;
}

// Checks the document as a whole, then each row against the layout, and stops at the first error.
// Rows accepted before the error stay in rows.
bool rowsFromJson(const RowLayout& layout, const std::string& json, Rows& rows, std::string& error) {
    rows.clear();
    rapidjson::Document doc;
    // Full precision makes parsed reals exact to the nearest double; rapidjson's faster default
    // can be off in the last bits, and a dumped real might then not build back to the same value.
    // Validating the encoding turns invalid UTF-8 into a parse error with a line number.
    doc.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag>(json.data(),
                                                                                          json.size());
    if (doc.HasParseError()) {
        const size_t offset = doc.GetErrorOffset();
        const size_t line = 1 + std::count(json.begin(), json.begin() + std::min(offset, json.size()), '\n');
        error = "line " + std::to_string(line) + ": " + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsArray()) {
        error = "line 1: the table must be a JSON array of objects";
        return false;
    }
    if (doc.Size() > kMaxRows) {
        error = "a table holds at most 65535 rows, this one has " + std::to_string(doc.Size());
        return false;
    }
    for (rapidjson::SizeType r = 0; r < doc.Size(); ++r) {
        const rapidjson::Value& object = doc[r];
        const std::string where = "row " + std::to_string(r + 1);
        if (!object.IsObject()) {
            error = where + ": not an object";
            return false;
        }
        // Equal counts, together with the lookup of every field below, also rule out unknown and
        // repeated keys: either would take the place of a field that is then reported missing. The
        // order of the keys does not matter.
        if (object.MemberCount() != layout.fields.size()) {
            error = where + ": has " + std::to_string(object.MemberCount()) + " fields, " + layout.className +
                    " has " + std::to_string(layout.fields.size()) + " (" + headerOf(layout) + ")";
            return false;
        }
        std::unique_ptr<IExcelBean> row(layout.create());
        for (const RowField& field : layout.fields) {
            const auto it = object.FindMember(field.name);
            if (it == object.MemberEnd()) {
                error = where + ": field \"" + field.name + "\" is missing";
                return false;
            }
            const rapidjson::Value& value = it->value;
            std::string problem;
            bool ok = true;
            switch (field.kind) {
                case FieldKind::Text:
                    ok = value.IsString();
                    if (ok) {
                        // Assigned with its length because a JSON string may contain an escaped
                        // zero character; the full text then reaches checkText, which refuses it.
                        field.text(row.get()).assign(value.GetString(), value.GetStringLength());
                        ok = checkText(field.text(row.get()), problem);
                    }
                    break;
                case FieldKind::Integer:
                    ok = value.IsInt();
                    if (ok)
                        field.integer(row.get()) = value.GetInt();
                    break;
                case FieldKind::Real:
                    // Whole numbers are accepted for a real field and converted, so 3 and 3.0 give
                    // the same value. An integer field is stricter and refuses 3.0.
                    ok = value.IsNumber();
                    if (ok)
                        field.real(row.get()) = value.GetDouble();
                    break;
                case FieldKind::TextList: {
                    ok = value.IsArray();
                    std::vector<std::string>& list = field.textList(row.get());
                    // Testing ok first keeps Size() from being called on a value that is not an
                    // array. Entries are appended, which relies on a newly created row having an
                    // empty list.
                    for (rapidjson::SizeType k = 0; ok && k < value.Size(); ++k) {
                        ok = value[k].IsString();
                        if (ok)
                            list.emplace_back(value[k].GetString(), value[k].GetStringLength());
                    }
                    if (ok)
                        ok = checkList(list, problem);
                    break;
                }
            }
            if (!ok) {
                // Indexed by the numeric value of FieldKind, so the order here must follow the
                // enum. It is used only when problem is empty, meaning the value had the wrong
                // type and did not merely break a format limit.
                static const char* const kinds[] = {"a text", "a 32-bit integer", "a number",
                                                    "an array of texts"};
                error = where + ": field \"" + field.name + "\" " +
                        (problem.empty() ? std::string("must be ") + kinds[static_cast<int>(field.kind)]
                                         : problem);
                return false;
            }
        }
        rows.push_back(std::move(row));
    }
    return true;
}

// One line is one row, and there is no escaping: a cell cannot contain a tab or a line break, nor
// a list entry a '|'. The first line that is neither blank nor a comment must be the header.
// Parsing stops at the first error, with the rows before it left in rows.
bool rowsFromTsv(const RowLayout& layout, const std::string& tsv, Rows& rows, std::string& error) {
    rows.clear();
    std::vector<std::string> lines = splitAt(tsv, '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    bool haveHeader = false;
    const std::string header = headerOf(layout);
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The byte order mark goes before the comment and header tests, since otherwise neither
        // would recognise the first line.
        if (n == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        const std::string where = "line " + std::to_string(n + 1);
        if (line.empty() || line[0] == '#')
            continue;
        if (!haveHeader) {
            if (line != header) {
                error = where + ": the header must name the fields of " + std::string(layout.className) +
                        " in record order: " + header;
                return false;
            }
            haveHeader = true;
            continue;
        }
        const std::vector<std::string> cells = splitAt(line, '\t');
        if (cells.size() != layout.fields.size()) {
            error = where + ": " + std::to_string(cells.size()) + " cells, the header has " +
                    std::to_string(layout.fields.size());
            return false;
        }
        // Tested before the row is created, so exactly 65535 rows are accepted and the next one is
        // reported with its line.
        if (rows.size() == kMaxRows) {
            error = where + ": a table holds at most 65535 rows";
            return false;
        }
        std::unique_ptr<IExcelBean> row(layout.create());
        for (size_t c = 0; c < cells.size(); ++c) {
            const RowField& field = layout.fields[c];
            const std::string& cell = cells[c];
            std::string problem;
            switch (field.kind) {
                case FieldKind::Text:
                    field.text(row.get()) = cell;
                    // The result is not needed, because a failure leaves a message in problem and
                    // the test after the switch handles all kinds alike.
                    checkText(cell, problem);
                    break;
                case FieldKind::Integer:
                    if (!parseInteger(cell, field.integer(row.get())))
                        problem = "\"" + cell + "\" is no 32-bit decimal integer";
                    break;
                case FieldKind::Real:
                    if (!parseReal(cell, field.real(row.get())))
                        problem = "\"" + cell + "\" is no decimal number";
                    break;
                case FieldKind::TextList:
                    // An empty cell means an empty list; splitting it would give a list with one
                    // empty text instead.
                    if (!cell.empty())
                        field.textList(row.get()) = splitAt(cell, '|');
                    checkList(field.textList(row.get()), problem);
                    break;
            }
            if (!problem.empty()) {
                error = where + ", field \"" + field.name + "\": " + problem;
                return false;
            }
        }
        rows.push_back(std::move(row));
    }
    if (!haveHeader) {
        error = "line " + std::to_string(lines.size() + 1) + ": no header line (" + header + ")";
        return false;
    }
    return true;
}

// A class given by the caller settles the matter without looking at the path. Otherwise the table
// name comes from the file name and is tried first as a question bank, then as a row class. A null
// result from an unknown name comes with a message in error.
const RowLayout* resolveLayout(const std::string& path, const std::string& explicitClass,
                               std::string& error) {
    if (!explicitClass.empty()) {
        const RowLayout* layout = findRowLayout(explicitClass);
        if (!layout)
            error = "no row class is named \"" + explicitClass + "\"";
        return layout;
    }
    const std::string base = baseNameOf(path);
    std::string tableName;
    if (endsWith(base, ".res")) {
        tableName = DateTemplate::tableNameForFile(base);
    } else {
        // Only the last extension is cut, so "a.b.json" gives "a.b".
        const size_t dot = base.rfind('.');
        tableName = dot == std::string::npos ? base : base.substr(0, dot);
    }
    const std::string folder = folderOf(path);
    // Looks beside the file and one folder up, so banks may lie in a subfolder of the subject
    // table's folder. As this comes before the class lookup, a bank that shares its name with a
    // row class is read as questions.
    for (const std::string& candidate : {folder, folder + "../"}) {
        for (const std::string& bank : bankNamesIn(candidate)) {
            if (bank == tableName)
                return findRowLayout("QuestionTemplate");
        }
    }
    const RowLayout* layout = findRowLayout(tableName);
    if (!layout) {
        error = "\"" + base +
                "\" names no row class and no question bank of a subject table beside it; give --class";
    }
    return layout;
}

}  // namespace tabletool
