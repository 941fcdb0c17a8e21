#pragma once

#include "state/ConfigParameter.h"

#include <map>
#include <string>

// The console's remembered values: named text values, loaded from and saved to an INI file.
class Settings
{
public:
    Settings() = default;
    virtual ~Settings() = default;

    // Adds every key of the INI file (keys of other sections as "section/key");
    // a missing file loads nothing.
    void Load(const char* path);
    // Writes every stored setting; keys of the file that the store lacks stay in it.
    void Save(const char* path);

    // Copies the entry into out and returns true when it exists.
    bool Find(std::string name, ConfigParameter& out) const;
    // The value, or "0" when there is no such entry.
    std::string Value(const char* name) const;
    // Replaces the entry of the same name; always true.
    bool InsertOrReplace(ConfigParameter parameter);

    const std::map<std::string, ConfigParameter>& Entries() const { return entries_; }

private:
    std::map<std::string, ConfigParameter> entries_;
};
