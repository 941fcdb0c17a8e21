#pragma once

#include <QDialog>
#include <memory>

class QSettings;

namespace Ui {
class EpromMakePath;
}

// The preferences: the folder of the image tool chain and the IC solution, kept in conf.ini.
class EpromMakePath : public QDialog
{
    Q_OBJECT

public:
    explicit EpromMakePath(QSettings* settings, QWidget* parent = nullptr);
    ~EpromMakePath() override;

    // The folder offered when none is stored, by IC solution.
    static QString DefaultFolder(const QString& solution);

    Ui::EpromMakePath* form() { return ui_.get(); }

public slots:
    void Browser();
    void Close();

private:
    std::unique_ptr<Ui::EpromMakePath> ui_;
    QSettings* settings_;
    QString defaultFolder_;
};
