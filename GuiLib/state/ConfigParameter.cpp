/*
 * Builds a parameter by moving the given name and value into it.
 */
#include "state/ConfigParameter.h"

#include <utility>

ConfigParameter::ConfigParameter(std::string name, std::string value)
    : name_(std::move(name)), value_(std::move(value))
{
}
