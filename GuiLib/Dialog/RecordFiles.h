#pragma once

#include <QString>

// Record files live in "RecordFiles" next to the program, each named by the user plus ".log".

// The record folder.
QString RecordFolder();

// A typed record name is used only when it stays one plain file name inside the record
// folder: not empty, no '/' and no "..".
bool IsSafeRecordName(const QString& name);

// Full path of the record file for a name.
QString RecordFilePath(const QString& name);
