#pragma once

#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/window/FakeDocument.h"
#include "config_editor/window/NimboConfig.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <QSettings>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// An editor window in a program folder of its own, with scripted prompts and the stand-in
// document. conf.ini names a tool-chain folder, so no preferences dialog comes up.
class WindowTest : public ::testing::Test
{
protected:
    ~WindowTest() override;

    void WriteConf(const QString& key, const QVariant& value);
    QVariant Conf(const QString& key) const;
    // A document file in the program folder; returns its path.
    QString Doc(const QString& name, const QByteArray& text) const { return app_.write(name, text); }

    // Builds the window and waits for its first load.
    NimboConfig* Start();
    // Builds the window without waiting.
    NimboConfig* Build();
    void WaitFirstLoad();

    Ui::NimboConfigClass* ui() const { return window_->form(); }
    QString Status() const { return window_->form()->textEditStatus->toPlainText(); }

    TempAppDir app_;
    ScriptedPrompt prompt_;
    std::unique_ptr<NimboConfig> window_;
    // The stand-in document; tests of the real schema switch it off before Start.
    bool fakeDocument_ = true;
};

// Runs action once on the next modal dialog or popup menu shown while the object lives.
class OnModal
{
public:
    explicit OnModal(std::function<void(QWidget*)> action);
    ~OnModal();
    OnModal(const OnModal&) = delete;
    OnModal& operator=(const OnModal&) = delete;

private:
    std::unique_ptr<QTimer> timer_;
    std::function<void(QWidget*)> action_;
};
