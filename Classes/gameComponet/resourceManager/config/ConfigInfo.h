#pragma once

#include <string>
#include <vector>

// Base of the resource configuration records. A record is built from two parallel lists, the
// values and their titles; a field takes the value of the first title equal to its key.
class ConfigInfo {
public:
    virtual ~ConfigInfo();

protected:
    // "" when no title matches (or the lists differ in length and the title has no value).
    static std::string valueFor(const std::vector<std::string>& values,
                                const std::vector<std::string>& titles, const std::string& key);
    // Leading decimal digits with an optional sign, else 0.
    static int intFor(const std::vector<std::string>& values, const std::vector<std::string>& titles,
                      const std::string& key);
    static float floatFor(const std::vector<std::string>& values, const std::vector<std::string>& titles,
                          const std::string& key);
};
