/*
 * Loads the game's data tables and answers lookups on them. A zip archive is unpacked entry by
 * entry; each entry's name gives its table, its bytes are parsed into row objects, and the rows
 * are stored in tables under their class name. The finders then scan those lists in load order and
 * hand out pointers to rows that this object keeps owning. Loading has to come first: until a
 * table is loaded, single-row finders return null and list finders return an empty vector.
 */
#include "data/DateTemplate.h"

#include "app/GameContext.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "app/LeadingInt.h"
#include "data/AchievementTemplate.h"
#include "data/BeiBaokcTemplate.h"
#include "data/ChsxTemplate.h"
#include "data/DrdtzymsTemplate.h"
#include "data/DzJfTemplate.h"
#include "data/FactoryIExcelBean.h"
#include "data/HelpTemplate.h"
#include "data/LanguagedjqpTemplate.h"
#include "data/LanguageqpTemplate.h"
#include "data/PropTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/RoleTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "data/TeachGroupTemplate.h"
#include "data/TeachTemplate.h"
#include "data/TipsTemplate.h"
#include "data/TlTemplate.h"
#include "data/VersionTemplate.h"
#include "data/XueKeTemplate.h"
#include "data/ZymsTemplate.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ZipArchive.h"

namespace {

// Rows of every question bank are filed under this one key, whatever their file was called, so
// that findAllQuestionTemplate sees the banks as one list.
const char* const kQuestionClass = "QuestionTemplate";

// Returns the first row in load order that matches, so with duplicate ids the earliest loaded
// wins. Gives null for an absent table as well as for no match.
template <class Row, class Match>
Row* firstRow(const std::vector<IExcelBean*>* rows, Match match) {
    if (rows == nullptr)
        return nullptr;
    for (IExcelBean* bean : *rows) {
        // The cast is unchecked: Row must be the class whose name was used as the key for these
        // rows.
        Row* row = static_cast<Row*>(bean);
        if (match(*row))
            return row;
    }
    return nullptr;
}

// The vector is the caller's own, but the rows in it still belong to the table and must not be
// deleted.
template <class Row, class Match>
std::vector<Row*> matchingRows(const std::vector<IExcelBean*>* rows, Match match) {
    std::vector<Row*> found;
    if (rows == nullptr)
        return found;
    for (IExcelBean* bean : *rows) {
        Row* row = static_cast<Row*>(bean);
        if (match(*row))
            found.push_back(row);
    }
    return found;
}

template <class Row>
std::vector<Row*> everyRow(const std::vector<IExcelBean*>* rows) {
    return matchingRows<Row>(rows, [](const Row&) { return true; });
}

}  // namespace

DateTemplate::DateTemplate() = default;

// Deletes the rows, so pointers obtained from the finders end with this object.
DateTemplate::~DateTemplate() {
    for (auto& entry : tables) {
        for (IExcelBean* row : entry.second) delete row;
    }
    tables.clear();
    // The context may already be gone at shutdown; asking first avoids calling current for it
    // then.
    if (GameContext::exists())
        GameContext::current().forget(this);
}

DateTemplate* DateTemplate::shareDateTemplate() {
    return GameContext::current().dateTemplate();
}

// Drops everything up to the first slash and then the last four characters. For example
// "data/HelpTemplate.bin" becomes "HelpTemplate.bin" and then "HelpTemplate". With a deeper path
// such as "a/b/TipsTemplate.bin" the result keeps the second folder: "b/TipsTemplate".
std::string DateTemplate::tableNameForFile(const std::string& fileName) {
    std::string name = fileName;
    const size_t slash = name.find('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // A name of fewer than four characters has no room for a suffix: it names no table.
    if (name.size() < 4)
        return std::string();
    name.resize(name.size() - 4);
    return name;
}

// Takes ownership of the row, which the destructor later deletes. Rows are appended, so loading a
// table a second time adds to the earlier rows and does not replace them.
void DateTemplate::pushIExcelBean(const std::string& className, IExcelBean* row) {
    if (row == nullptr)
        return;
    tables[className].push_back(row);
}

// Hands back the very row it was given, so ownership passes straight on to pushIExcelBean.
IExcelBean* DateTemplate::resetData(const std::string&, IExcelBean* row) {
    return row;
}

std::vector<IExcelBean*> DateTemplate::findIExcelBeanVectorByClassName(const std::string& className) const {
    const std::vector<IExcelBean*>* rows = rowsOf(className);
    return rows ? *rows : std::vector<IExcelBean*>();
}

// Points into tables without copying. Uses find because operator[] would add an empty table for an
// unknown name.
const std::vector<IExcelBean*>* DateTemplate::rowsOf(const std::string& className) const {
    auto it = tables.find(className);
    return it == tables.end() ? nullptr : &it->second;
}

bool DateTemplate::isQuestionBank(const std::string& tableName) const {
    return std::find(questionBankNames.begin(), questionBankNames.end(), tableName) !=
           questionBankNames.end();
}

// The buffer holds a 16-bit record count followed by the records one after another, with no way to
// skip a record, so reading stops at the first one that fails. Records read before that stay
// loaded.
void DateTemplate::parseDataToIExcelBean(const std::string& fileName, ByteBuffer* buffer) {
    if (buffer == nullptr)
        return;
    const std::string tableName = tableNameForFile(fileName);
    // The cast keeps large counts positive: 40000 read as a signed short is -25536, and the cast
    // turns it back into 40000.
    const int count = static_cast<unsigned short>(buffer->readShort());
    if (buffer->hasFailed()) {
        engine::logWarning("table %s: no record count, nothing read", fileName.c_str());
        return;
    }
    if (count == 0)
        return;

    // A bank's file name is not a class name the row could be created from, so banks are
    // recognised by their listed names and get QuestionTemplate rows.
    const bool bank = isQuestionBank(tableName);
    for (int i = 0; i < count; ++i) {
        IExcelBean* row =
            bank ? new QuestionTemplate() : FactoryIExcelBean::createIExcelBeanByName(tableName);
        // Every record of a file has the same class: an unknown name skips the whole file.
        if (row == nullptr)
            break;
        row->read(buffer);
        if (buffer->hasFailed()) {
            engine::logWarning("table %s: data ends inside record %d of %d, the rest is dropped",
                               fileName.c_str(), i + 1, count);
            // This half-filled row has not been stored yet, so nothing else would delete it.
            delete row;
            break;
        }
        if (bank) {
            pushIExcelBean(kQuestionClass, row);
            engine::log("题库数据:%s", tableName.c_str());
        } else {
            pushIExcelBean(tableName, resetData(tableName, row));
        }
    }
    engine::log("Template name:%s", tableName.c_str());
}

// Entries are parsed as they are unpacked. When one cannot be read the method returns at once, and
// the tables from earlier entries remain.
void DateTemplate::parseZipFile(const std::string& archiveName) {
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(archiveName);
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::open(fullPath);
    if (!archive) {
        engine::logWarning("can not open downloaded zip file %s", fullPath.c_str());
        return;
    }
    engine::log("start uncompressing");
    for (bool more = archive->first(); more; more = archive->next()) {
        // Names come at their full length: a shortened name would be another table's name.
        engine::ZipEntry entry;
        if (!archive->current(entry)) {
            engine::logWarning("can not read file info");
            return;
        }
        // A fresh buffer for each entry keeps one table's bytes out of the next.
        ByteBuffer bytes(true);
        const bool whole = archive->readCurrent(
            [&bytes](const unsigned char* piece, std::size_t size) {
                // Pieces are gathered first because a record may straddle two of them; parsing
                // starts only when the entry is whole.
                bytes.appendBuffer(piece, static_cast<int>(size));
                return true;
            },
            1024);
        if (!whole) {
            engine::logWarning("can not read zip file %s, error code is %d", entry.name.c_str(),
                        archive->lastError());
            return;
        }
        // Entries without content, such as folders, have no record count to read.
        if (bytes.length > 0)
            parseDataToIExcelBean(entry.name, &bytes);
    }
    // The loop ends in the same way after the last entry and after a failed step, so the archive
    // is asked which it was.
    if (archive->damaged())
        engine::logWarning("can not read next file");
}

PropTemplate* DateTemplate::findPropTemplateById(const std::string& id) const {
    return firstRow<PropTemplate>(rowsOf("PropTemplate"), [&](const PropTemplate& r) { return r.id == id; });
}

std::vector<PropTemplate*> DateTemplate::findAllShopPropTemplate() const {
    return matchingRows<PropTemplate>(rowsOf("PropTemplate"),
                                      [](const PropTemplate& r) { return r.inShop == 1; });
}

// Narrows the shop list to page 1, as findAllEquip does to page 2. A shop prop with another page
// number appears only in findAllShopPropTemplate.
std::vector<PropTemplate*> DateTemplate::findAllConsumables() const {
    return matchingRows<PropTemplate>(rowsOf("PropTemplate"),
                                      [](const PropTemplate& r) { return r.inShop == 1 && r.shopPage == 1; });
}

std::vector<PropTemplate*> DateTemplate::findAllEquip() const {
    return matchingRows<PropTemplate>(rowsOf("PropTemplate"),
                                      [](const PropTemplate& r) { return r.inShop == 1 && r.shopPage == 2; });
}

// Does not look at inShop, so a prop that is not sold can still be listed here.
std::vector<PropTemplate*> DateTemplate::findAllExchange() const {
    return matchingRows<PropTemplate>(rowsOf("PropTemplate"),
                                      [](const PropTemplate& r) { return r.exchangeable == 1; });
}

// Only the row with id "1" is used; other rows of the table are ignored.
TlTemplate* DateTemplate::findTiliTemplate() const {
    return firstRow<TlTemplate>(rowsOf("TlTemplate"), [](const TlTemplate& r) { return r.id == "1"; });
}

std::vector<XueKeTemplate*> DateTemplate::findAllXueKeTemplate() const {
    return everyRow<XueKeTemplate>(rowsOf("XueKeTemplate"));
}

XueKeTemplate* DateTemplate::findXueKeTemplateById(const std::string& id) const {
    return firstRow<XueKeTemplate>(rowsOf("XueKeTemplate"),
                                   [&](const XueKeTemplate& r) { return r.id == id; });
}

SingleAnswerTemplate* DateTemplate::findSingleAnswerTemplateById(const std::string& id) const {
    return firstRow<SingleAnswerTemplate>(rowsOf("SingleAnswerTemplate"),
                                          [&](const SingleAnswerTemplate& r) { return r.id == id; });
}

std::vector<SingleAnswerTemplate*> DateTemplate::findAllSingleAnswerTemplate() const {
    return everyRow<SingleAnswerTemplate>(rowsOf("SingleAnswerTemplate"));
}

std::vector<SingleAnswerTemplate*> DateTemplate::findSingleAnswerTemplateByMode(int level) const {
    return matchingRows<SingleAnswerTemplate>(
        rowsOf("SingleAnswerTemplate"),
        [&](const SingleAnswerTemplate& r) { return r.questionLevel == level; });
}

BeiBaokcTemplate* DateTemplate::findBeiBaokcTemplateById(int slot) const {
    // Ids are text, so the slot is compared in plain decimal form: slot 7 finds "7" but not "07".
    const std::string id = std::to_string(slot);
    return firstRow<BeiBaokcTemplate>(rowsOf("BeiBaokcTemplate"),
                                      [&](const BeiBaokcTemplate& r) { return r.id == id; });
}

std::vector<DrdtzymsTemplate*> DateTemplate::findDrdtzymsTemplate() const {
    return everyRow<DrdtzymsTemplate>(rowsOf("DrdtzymsTemplate"));
}

std::vector<ChsxTemplate*> DateTemplate::findAllChsxTemplate() const {
    return everyRow<ChsxTemplate>(rowsOf("ChsxTemplate"));
}

ChsxTemplate* DateTemplate::findChsxTemplateByType(const std::string& id) const {
    return firstRow<ChsxTemplate>(rowsOf("ChsxTemplate"), [&](const ChsxTemplate& r) { return r.id == id; });
}

std::vector<AchievementTemplate*> DateTemplate::findAllAchievementTemplate() const {
    return everyRow<AchievementTemplate>(rowsOf("AchievementTemplate"));
}

std::vector<AchievementTemplate*> DateTemplate::getAchievementTemplateByType(int type) const {
    return matchingRows<AchievementTemplate>(
        shareDateTemplate()->rowsOf("AchievementTemplate"),
        [&](const AchievementTemplate& r) { return r.achievementType == type; });
}

// Here the id text is turned into a number for the comparison, the reverse of
// findBeiBaokcTemplateById.
RoleTemplate* DateTemplate::getRolePicTemplateByType(int roleType) const {
    return firstRow<RoleTemplate>(rowsOf("RoleTemplate"),
                                  [&](const RoleTemplate& r) { return leadingInt(r.id) == roleType; });
}

// Takes the first row whose minimum has been reached, so the table must list higher minimums
// first. With minimums 20, 10 and 0 and 12 seconds left, 20 fails and the row with 10 is returned;
// in ascending order the row with 0 would win every time. Null when the time is below every
// minimum.
DzJfTemplate* DateTemplate::findDzJfTemplateByTime(int secondsLeft) const {
    return firstRow<DzJfTemplate>(rowsOf("DzJfTemplate"),
                                  [&](const DzJfTemplate& r) { return r.minSecondsLeft <= secondsLeft; });
}

VersionTemplate* DateTemplate::findVersionTemplateById(const std::string& id) const {
    return firstRow<VersionTemplate>(rowsOf("VersionTemplate"),
                                     [&](const VersionTemplate& r) { return r.id == id; });
}

std::vector<HelpTemplate*> DateTemplate::findAllHelpTemplate() const {
    return everyRow<HelpTemplate>(rowsOf("HelpTemplate"));
}

// Despite sharing its name with the list version, this overload returns a single row, or null when
// the id is unknown.
HelpTemplate* DateTemplate::findAllHelpTemplate(const std::string& id) const {
    return firstRow<HelpTemplate>(rowsOf("HelpTemplate"), [&](const HelpTemplate& r) { return r.id == id; });
}

TeachGroupTemplate* DateTemplate::findTeachGroupTemplateById(const std::string& id) const {
    return firstRow<TeachGroupTemplate>(rowsOf("TeachGroupTemplate"),
                                        [&](const TeachGroupTemplate& r) { return r.id == id; });
}

TeachTemplate* DateTemplate::findTeachTemplateById(const std::string& id) const {
    return firstRow<TeachTemplate>(rowsOf("TeachTemplate"),
                                   [&](const TeachTemplate& r) { return r.id == id; });
}

std::vector<LanguagedjqpTemplate*> DateTemplate::findLanguagedjqpTemplateByType(int type) const {
    return matchingRows<LanguagedjqpTemplate>(
        rowsOf("LanguagedjqpTemplate"),
        [&](const LanguagedjqpTemplate& r) { return r.itemBubbleType == type; });
}

// Both the role type and the bubble kind must match exactly; no value stands for any role. The
// caller has to expect an empty list.
std::vector<LanguageqpTemplate*> DateTemplate::findLanguageqpTemplateByType(int roleType, int kind) const {
    return matchingRows<LanguageqpTemplate>(rowsOf("LanguageqpTemplate"), [&](const LanguageqpTemplate& r) {
        return r.roleType == roleType && r.bubbleKind == kind;
    });
}

// Returns the questions of all loaded banks together, in the order their files were parsed.
std::vector<QuestionTemplate*> DateTemplate::findAllQuestionTemplate() const {
    return everyRow<QuestionTemplate>(rowsOf(kQuestionClass));
}

std::vector<TipsTemplate*> DateTemplate::findAllTipsTemplate() const {
    return everyRow<TipsTemplate>(rowsOf("TipsTemplate"));
}

std::vector<ZymsTemplate*> DateTemplate::findZymsTemplate() const {
    return everyRow<ZymsTemplate>(rowsOf("ZymsTemplate"));
}
