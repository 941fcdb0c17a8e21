/*
 * A copyable name and value pair whose getters hand out copies of the strings.
 */
#pragma once

#include <string>

// One named setting with its text value.
class ConfigParameter
{
public:
    ConfigParameter() = default;
    ConfigParameter(std::string name, std::string value);
    ConfigParameter(const ConfigParameter&) = default;
    ConfigParameter& operator=(const ConfigParameter&) = default;
    // Virtual, so a derived parameter is destroyed whole through a base pointer.
    virtual ~ConfigParameter() = default;

    std::string Name() const { return name_; }
    std::string Value() const { return value_; }

private:
    std::string name_;
    std::string value_;
};
