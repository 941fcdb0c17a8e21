#pragma once

class QLabel;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QString;

// The console's status bar: ready text, version and channel labels, the heartbeat and the
// overflow button. The widgets are children of the window.
struct StatusWidgets
{
    // Creates the widgets and adds them to the window's status bar in their order.
    void Build(QMainWindow* window);

    // Empty values, captions in their long form.
    void ResetVersionLabels();
    void SetMasterVersion(const QString& version);
    void SetSlaveVersion(const QString& version);
    void SetElectrodesX(const QString& count);
    void SetElectrodesY(const QString& count);
    // A matched version in the normal colour; a mismatch shows a red "error".
    void SetEepromVersion(const QString& version, bool matched);

    void ShowOverflow();
    void ClearOverflow();
    // One step per handled line, round from 99 to 0.
    void Beat();

    QLabel* labelReady = nullptr;
    QLabel* labelMasterVersion = nullptr;
    QLabel* labelSlaveVersion = nullptr;
    QLabel* labelEepromVersion = nullptr;
    QLabel* labelElectrodesX = nullptr;
    QLabel* labelElectrodesY = nullptr;
    QProgressBar* progressHeartbeat = nullptr;
    QPushButton* buttonOverflow = nullptr;
};
