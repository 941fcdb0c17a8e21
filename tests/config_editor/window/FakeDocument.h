#pragma once

#include "config_editor/window/EditorDocument.h"

#include <QString>

// A small stand-in document for the window's own behaviour. It reads a flat XML file:
//   <doc> <project>..</project> <x_type>R48</x_type> <y_type>..</y_type> <button_type>..</button_type>
//         <ic>0x03</ic> <pin table="x" column="40">X3</pin> <button pin="T40">1</button> <refuse/> </doc>
// and shows it the way the document model shows the real one (type combos by exact text, the
// EEP_IC_SOLUTION row and the IC-solution combo). Save writes the form back in the same form.
class FakeDocument : public EditorDocument
{
public:
    bool Read(mxml_node_t* top, Ui::NimboConfigClass* form) override;
    void Collect(Ui::NimboConfigClass* form) override;
    bool Save(const QString& path, QString* problem) override;

    static DocumentFactory Factory();
    // The text of a document of the fields given (empty ones left out).
    static QByteArray Text(const QString& xType, const QString& yType, const QString& ic = QString(),
                           const QString& extra = QString());

    int collected = 0;

private:
    QByteArray saved_;
};
