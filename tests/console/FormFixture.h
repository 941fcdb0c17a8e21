#pragma once

#include "FormWindow.h"
#include "console/KelvaneForm.h"
#include "console/KelvaneIcons.h"

#include <gtest/gtest.h>
#include <memory>

// A window carrying the built form.
struct Form
{
    Form() : window(new FormWindow())
    {
        InitKelvaneIcons();
        ui.setupUi(window.get());
    }
    std::unique_ptr<FormWindow> window;
    Ui::KelvaneClass ui;
};

template <typename T> T* FindIn(QObject* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

// One form shared by the cases of a table: the form is only read there.
template <typename Param> class SharedForm : public ::testing::TestWithParam<Param>
{
protected:
    static void SetUpTestSuite() { form_ = new Form(); }
    static void TearDownTestSuite()
    {
        delete form_;
        form_ = nullptr;
    }
    static QMainWindow* window() { return form_->window.get(); }
    static Form* form_;
};
template <typename Param> Form* SharedForm<Param>::form_ = nullptr;
