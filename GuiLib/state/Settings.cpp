/*
 * Keeps the settings as a name-ordered map of ConfigParameter and moves them to and from an INI
 * file through QSettings. Load adds or replaces entries from the file, Save writes each entry
 * back, and Find and Value look up exact names.
 */
#include "state/Settings.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

void Settings::Load(const char* path)
{
    QSettings file(QString::fromLocal8Bit(path), QSettings::IniFormat);
    const QStringList keys = file.allKeys();
    for (const QString& key : keys) {
        const QVariant value = file.value(key);
        // An unquoted value with commas comes back as a list; keep it as the text it was.
        const QString text = value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(QStringLiteral(", "))
                                 : value.toString();
        InsertOrReplace(ConfigParameter(key.toLocal8Bit().toStdString(), text.toLocal8Bit().toStdString()));
    }
}

void Settings::Save(const char* path)
{
    QSettings file(QString::fromLocal8Bit(path), QSettings::IniFormat);
    for (const auto& [name, parameter] : entries_) {
        file.setValue(QString::fromLocal8Bit(name.c_str()),
                      QString::fromLocal8Bit(parameter.Value().c_str()));
    }
    // Flushes the values to the file before the QSettings object goes away.
    file.sync();
}

bool Settings::Find(std::string name, ConfigParameter& out) const
{
    const auto it = entries_.find(name);
    if (it == entries_.end())
        return false;
    out = it->second;
    return true;
}

std::string Settings::Value(const char* name) const
{
    const auto it = entries_.find(name);
    // The "0" default lets callers convert a missing setting straight to the number 0.
    return it == entries_.end() ? std::string("0") : it->second.Value();
}

bool Settings::InsertOrReplace(ConfigParameter parameter)
{
    const std::string name = parameter.Name();
    // The old entry is erased first because emplace leaves an existing key unchanged.
    entries_.erase(name);
    entries_.emplace(name, std::move(parameter));
    return true;
}
