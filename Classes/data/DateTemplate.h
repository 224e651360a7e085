#pragma once

#include <map>
#include <string>
#include <vector>

class ByteBuffer;
class IExcelBean;
class AchievementTemplate;
class BeiBaokcTemplate;
class ChsxTemplate;
class DrdtzymsTemplate;
class DzJfTemplate;
class HelpTemplate;
class LanguagedjqpTemplate;
class LanguageqpTemplate;
class PropTemplate;
class QuestionTemplate;
class RoleTemplate;
class SingleAnswerTemplate;
class TeachGroupTemplate;
class TeachTemplate;
class TipsTemplate;
class TlTemplate;
class VersionTemplate;
class XueKeTemplate;
class ZymsTemplate;

// The one store of all static game data. Rows are appended while the tables load and are
// read-only afterwards; every finder scans its class's rows in load order, first match wins.
class DateTemplate {
public:
    DateTemplate();
    ~DateTemplate();
    DateTemplate(const DateTemplate&) = delete;
    DateTemplate& operator=(const DateTemplate&) = delete;

    static DateTemplate* shareDateTemplate();

    // Table names (file names without ".res") whose records are questions.
    std::vector<std::string> questionBankNames;

    // The name a listed table file is parsed under: everything up to and including the first
    // "/" goes, then the last four characters (the ".res").
    static std::string tableNameForFile(const std::string& fileName);

    void pushIExcelBean(const std::string& className, IExcelBean* row);
    IExcelBean* resetData(const std::string& tableName, IExcelBean* row);
    std::vector<IExcelBean*> findIExcelBeanVectorByClassName(const std::string& className) const;

    // Parses one table file's bytes (read position at the start) into the store. A file cut
    // short keeps the rows read before the cut; the buffer stays the caller's.
    void parseDataToIExcelBean(const std::string& fileName, ByteBuffer* buffer);
    // Parses every entry of a zip archive as a table file named by its path in the archive.
    void parseZipFile(const std::string& archiveName);

    PropTemplate* findPropTemplateById(const std::string& id) const;
    std::vector<PropTemplate*> findAllShopPropTemplate() const;
    std::vector<PropTemplate*> findAllConsumables() const;
    std::vector<PropTemplate*> findAllEquip() const;
    std::vector<PropTemplate*> findAllExchange() const;
    TlTemplate* findTiliTemplate() const;
    std::vector<XueKeTemplate*> findAllXueKeTemplate() const;
    XueKeTemplate* findXueKeTemplateById(const std::string& id) const;
    SingleAnswerTemplate* findSingleAnswerTemplateById(const std::string& id) const;
    std::vector<SingleAnswerTemplate*> findAllSingleAnswerTemplate() const;
    std::vector<SingleAnswerTemplate*> findSingleAnswerTemplateByMode(int level) const;
    BeiBaokcTemplate* findBeiBaokcTemplateById(int slot) const;
    std::vector<DrdtzymsTemplate*> findDrdtzymsTemplate() const;
    std::vector<ChsxTemplate*> findAllChsxTemplate() const;
    ChsxTemplate* findChsxTemplateByType(const std::string& id) const;
    std::vector<AchievementTemplate*> findAllAchievementTemplate() const;
    // Reads the shared store whatever instance it is called on.
    std::vector<AchievementTemplate*> getAchievementTemplateByType(int type) const;
    RoleTemplate* getRolePicTemplateByType(int roleType) const;
    DzJfTemplate* findDzJfTemplateByTime(int secondsLeft) const;
    VersionTemplate* findVersionTemplateById(const std::string& id) const;
    std::vector<HelpTemplate*> findAllHelpTemplate() const;
    HelpTemplate* findAllHelpTemplate(const std::string& id) const;
    TeachGroupTemplate* findTeachGroupTemplateById(const std::string& id) const;
    TeachTemplate* findTeachTemplateById(const std::string& id) const;
    std::vector<LanguagedjqpTemplate*> findLanguagedjqpTemplateByType(int type) const;
    std::vector<LanguageqpTemplate*> findLanguageqpTemplateByType(int roleType, int kind) const;
    std::vector<QuestionTemplate*> findAllQuestionTemplate() const;
    std::vector<TipsTemplate*> findAllTipsTemplate() const;
    std::vector<ZymsTemplate*> findZymsTemplate() const;

private:
    const std::vector<IExcelBean*>* rowsOf(const std::string& className) const;
    bool isQuestionBank(const std::string& tableName) const;

    std::map<std::string, std::vector<IExcelBean*>> tables;
};
