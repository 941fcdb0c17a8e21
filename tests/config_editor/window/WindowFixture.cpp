/*
 * Gives the window tests their plumbing. Settings go straight to conf.ini in INI format. Build
 * fills in a tool-chain folder and a solution only where none is set, then makes the window, and
 * Start also waits for its first load. OnModal checks every 5 ms for a visible popup or modal
 * widget and hands the first one it finds to its action, once.
 */
#include "config_editor/window/WindowFixture.h"

#include "images/ConfSettings.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

WindowTest::~WindowTest()
{
    window_.reset();
}

void WindowTest::WriteConf(const QString& key, const QVariant& value)
{
    // Each call opens its own QSettings and syncs, so the file on disk holds the value before a
    // window built afterwards reads it.
    QSettings settings(morvel_gui::ConfFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

QVariant WindowTest::Conf(const QString& key) const
{
    QSettings settings(morvel_gui::ConfFilePath(), QSettings::IniFormat);
    return settings.value(key);
}

NimboConfig* WindowTest::Build()
{
    // isValid is false only for an absent key, so a test that wrote its own folder or solution
    // before Build keeps it.
    if (!Conf(QStringLiteral("Morvel_Environment")).isValid())
        WriteConf(QStringLiteral("Morvel_Environment"), app_.path());
    if (!Conf(QStringLiteral("Nimbo_Solution")).isValid())
        WriteConf(QStringLiteral("Nimbo_Solution"), QStringLiteral("NimboC"));
    window_.reset(new NimboConfig());
    if (fakeDocument_)
        window_->SetDocumentFactory(FakeDocument::Factory());
    return window_.get();
}

void WindowTest::WaitFirstLoad()
{
    // qWaitFor runs the event loop for up to 30 s; a timeout fails the expectation but lets the
    // test go on.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->IsLoading(); }, 30000));
}

NimboConfig* WindowTest::Start()
{
    Build();
    WaitFirstLoad();
    return window_.get();
}

OnModal::OnModal(std::function<void(QWidget*)> action) : timer_(new QTimer()), action_(std::move(action))
{
    timer_->setInterval(5);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        // A popup menu is looked for before a modal dialog.
        QWidget* widget = QApplication::activePopupWidget();
        if (!widget)
            widget = QApplication::activeModalWidget();
        if (!widget || !widget->isVisible())
            return;
        // The timer stops before the action runs, so an action that opens a nested event loop or
        // another dialog is not run a second time.
        timer_->stop();
        action_(widget);
    });
    timer_->start();
}

OnModal::~OnModal() = default;
