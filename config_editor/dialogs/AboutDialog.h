#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class AboutDialog;
}

// The editor's About box: title, version, build date and the maker's contacts.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    Ui::AboutDialog* form() { return ui_.get(); }

private:
    std::unique_ptr<Ui::AboutDialog> ui_;
};
