#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class MorvelGenerator;
class QSettings;

namespace Ui {
class GenerateMrv;
}

namespace morvel_gui {

// Builds a controller image from a configuration XML with the external tool chain, shows the
// tool chain's output, keeps it in a log and copies the image where the engineer asked.
class GenerateMrv : public QDialog
{
    Q_OBJECT

public:
    GenerateMrv(const QString& xmlPath, QSettings* settings, QWidget* parent = nullptr);
    // Keeps the tool-chain folder in conf.ini.
    ~GenerateMrv() override;

    Ui::GenerateMrv* form() { return ui_.get(); }
    bool IsClosable() const { return closable_; }

public slots:
    void Browse();
    void Generate();
    void GenerateFinished();
    void GenerateFail();
    void Close();
    void CheckUseDefault(int state);
    void MrvBrowse();
    void EpromBrowse();
    void PathChanged(const QString& text);
    // Escape and the close button end here as well: while the tool chain runs they ask whether
    // to stop it, and Yes stops it (the run fails) and closes.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A new file in LogFiles for the next run's whole output; empty when the folder cannot be made.
    QString RunLogPath() const;
    bool MayClose();
    void ReadyAgain();

    std::unique_ptr<Ui::GenerateMrv> ui_;
    MorvelGenerator* generator_ = nullptr;
    QString xmlPath_;
    bool closable_ = true;
    QSettings* settings_;
    QString defaultImagePath_;
    QString runImagePath_;
    QString defaultFolder_;
};

} // namespace morvel_gui
