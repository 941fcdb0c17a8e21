#pragma once

#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/ValidationLog.h"
#include "config_editor/support/XmlText.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

// A program folder of its own, empty registries and an open validation log per test.
class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        morvel_gui::ClearRegistries();
        ASSERT_TRUE(morvel_gui::OpenValidationLog());
    }
    void TearDown() override
    {
        morvel_gui::CloseValidationLog();
        morvel_gui::ClearRegistries();
    }

    // Closes the log and returns its lines.
    std::vector<std::string> LogLines()
    {
        morvel_gui::CloseValidationLog();
        return ValidationLogLines();
    }

    // A document whose element below system_environment_configuration is body.
    morvel_gui::XmlTree Document(const std::string& body)
    {
        return ParseXml("<?xml version=\"1.0\"?>\n<system_environment_configuration>\n" + body +
                        "\n</system_environment_configuration>\n");
    }

    TempAppDir appDir_;
};
