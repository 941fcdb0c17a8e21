#pragma once

#include <QString>
#include <string>
#include <vector>

// Registers the default buttons block, a resource of the document model; harmless twice.
void InitButtonTemplateResource();

// Puts the default buttons block into a document that has none, as a text-level merge
// into the work copy "morvelXml.bt" in the program folder, which the editor then loads.
class ButtonTemplateMerger
{
public:
    enum Failure {
        NoFailure,
        TooBig,     // above MaxFileSize: nothing written
        CannotRead, // the document cannot be opened
        CannotWrite // the work copy cannot be written; no copy is left behind
    };

    static constexpr long long MaxFileSize = 1048576;

    ButtonTemplateMerger() = default;

    // The lines of a resource text, without byte-order mark and line ends, as UTF-8.
    std::vector<std::string> ReadTemplateLines(const QString& resourcePath);

    // Merges the document at path into the work copy. *hasButtons is set true when the
    // document has a buttons block of its own (never set false). False on any failure.
    bool MergeButtonTemplate(const std::string& path, bool* hasButtons);

    Failure LastFailure() const { return failure_; }
    static QString WorkCopyPath();

private:
    std::vector<std::string> xmlLines_;
    std::vector<std::string> templateLines_;
    Failure failure_ = NoFailure;
};
